#pragma once

#include <fractavo/fractavo.h>

#include <cmath>

namespace Host
{

/// A host's musical clock, in the form that the core wants.
///
/// The core finds its place in the bar by dividing the sample position by the length of a beat and of a bar. So the
/// position kept here is not the time played so far, but the one that gives the right beat at the present tempo and
/// metre: as if both had held since the start of the song.
class Transport
{
public:
    static constexpr double kDefaultTempo = 120.0;
    static constexpr double kFinestUnit = 64.0;

    explicit Transport(double sampleRate) : m_sampleRate(sampleRate) {}

    void SetRolling(bool rolling) { m_rolling = rolling; }

    /// In quarter notes a minute, above 0. The musical position stays where it is.
    void SetTempo(double tempo)
    {
        m_position *= m_tempo / tempo;
        m_tempo = tempo;
    }

    /// A bar of `beats` beats of 1/`unit` notes. A bar whose beats do not come out whole is told as the same length in
    /// finer notes.
    void SetMetre(double beats, double unit)
    {
        for (; beats != std::floor(beats) && unit < kFinestUnit; beats *= 2.0, unit *= 2.0)
        {
        }
        m_numerator = static_cast<uint32_t>(beats);
        m_denominator = static_cast<uint32_t>(unit);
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
    double Tempo() const { return m_tempo; }
    double FramesPerQuarter() const { return m_sampleRate * 60.0 / m_tempo; }

    FractavoTimeInfo TimeInfo() const
    {
        return {.tempo = m_tempo,
                .state = m_rolling ? FRACTAVO_TRANSPORT_PLAYING : FRACTAVO_TRANSPORT_STOPPED,
                .timeSignatureNumerator = m_numerator,
                .timeSignatureDenominator = m_denominator,
                .samplePosition = m_position,
                .hasSamplePosition = true};
    }

private:
    double m_sampleRate;
    double m_tempo = kDefaultTempo;
    double m_position = 0.0;
    bool m_rolling = false;
    uint32_t m_numerator = 4, m_denominator = 4;
};

} // namespace Host
