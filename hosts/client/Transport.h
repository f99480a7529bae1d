#pragma once

#include <fractavo/fractavo.h>

namespace Host
{

/// A host's musical clock, in the form that the core wants.
///
/// The core finds its place in the bar by dividing the sample position by the length of a beat. So the position kept
/// here is not the time played so far, but the one that gives the right beat at the present tempo.
class Transport
{
public:
    static constexpr double kDefaultTempo = 120.0;

    explicit Transport(double sampleRate) : m_sampleRate(sampleRate) {}

    void SetRolling(bool rolling) { m_rolling = rolling; }

    /// In quarter notes a minute, above 0. The musical position stays where it is.
    void SetTempo(double tempo)
    {
        m_position *= m_tempo / tempo;
        m_tempo = tempo;
    }

    void LocateToQuarter(double quarters) { m_position = quarters * FramesPerQuarter(); }
    void LocateToFrame(double frame) { m_position = frame; }

    void Advance(uint32_t frames)
    {
        if (m_rolling)
            m_position += frames;
    }

    double FramesUntilQuarter(double quarters) const { return quarters * FramesPerQuarter() - m_position; }
    bool IsRolling() const { return m_rolling; }
    double FramesPerQuarter() const { return m_sampleRate * 60.0 / m_tempo; }

    FractavoTimeInfo TimeInfo() const
    {
        return {.tempo = m_tempo,
                .state = m_rolling ? FRACTAVO_TRANSPORT_PLAYING : FRACTAVO_TRANSPORT_STOPPED,
                .samplePosition = m_position,
                .hasSamplePosition = true};
    }

private:
    double m_sampleRate;
    double m_tempo = kDefaultTempo;
    double m_position = 0.0;
    bool m_rolling = false;
};

} // namespace Host
