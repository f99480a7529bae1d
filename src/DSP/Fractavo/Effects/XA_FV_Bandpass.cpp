/*
 * Filters each channel through its own biquad, whose settings follow the sweeps of the left or the
 * right side. Process and MoveOnThroughSilence hand the biquad a callback that asks SettingsAt for
 * the settings at a frame offset. Each channel keeps the last settings it had and goes on with
 * them when the progress has no valid value, while m_recent lets channels with equal sweeps share
 * the work.
 */
#include "DSP/Fractavo/Effects/XA_FV_Bandpass.h"

#include "DSP/Fractavo/Effects/ResonantFilter.h"

namespace DSP::Fractavo
{

XA_FV_Bandpass::XA_FV_Bandpass(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "Bandpass"),
      m_progress(progress),
      m_channels(GetNumChannels(), {.biquad = Biquad(Biquad::Shape::Bandpass, GetSampleRate())})
{
    using namespace BandpassParam;
    SetNumParams(this, FloatCount, BoolCount, 0);
    AddSweep(m_left.cutoff, {.startIndex = LeftCutoffStart,
                             .names = {"Left Cutoff Start", "Left Cutoff End", "Left Cutoff Alpha"},
                             .range = kCutoffRange,
                             .start = 120,
                             .end = 10572});
    AddSweep(m_right.cutoff, {.startIndex = RightCutoffStart,
                              .names = {"Right Cutoff Start", "Right Cutoff End", "Right Cutoff Alpha"},
                              .range = kCutoffRange,
                              .start = 120,
                              .end = 10572});
    AddSweep(
        m_left.q,
        {.startIndex = LeftQStart, .names = {"Left Q Start", "Left Q End", "Left Q Alpha"}, .start = 1, .end = 0.5f});
    AddSweep(m_right.q, {.startIndex = RightQStart,
                         .names = {"Right Q Start", "Right Q End", "Right Q Alpha"},
                         .start = 1,
                         .end = 0.5f});
    AddSwitch(Active, "Delay Bandpass Active");
    AddSwitch(LeftRightLock, "Delay Bandpass Lock", Default::On);
    AddSwitch(LeftCutoffLock, "Delay Bandpass Left Start/End Lock");
    AddSwitch(RightCutoffLock, "Delay Bandpass Right Start/End Lock");
    AddSwitch(LeftQLock, "Delay Bandpass Left Resonance Start/End Lock");
    AddSwitch(RightQLock, "Delay Bandpass Right Resonance Start/End Lock");
    ApplyParams();
}

void XA_FV_Bandpass::Process(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    // Filters also checks the channel number, so a channel out of range is left as it is and never
    // indexed.
    if (Filters(channel))
        m_channels[channel].biquad.Process(buffer, frames, SettingsAt(channel), m_designs,
                                           m_progress.GetSegmentPlace(channel));
}

void XA_FV_Bandpass::MoveOnThroughSilence(std::uint32_t frames, std::uint32_t channel)
{
    // Indexes without a check, because PassSilence asks Filters first; a new caller would have to
    // do the same.
    m_channels[channel].biquad.PassSilence(frames, SettingsAt(channel), m_designs, m_progress.GetSegmentPlace(channel));
}

void XA_FV_Bandpass::OnReset()
{
    for (Channel& channel : m_channels)
        channel.biquad.Reset();
}

void XA_FV_Bandpass::ResetChannel(std::uint32_t channel)
{
    if (channel < m_channels.size())
        m_channels[channel].biquad.Reset();
}

void XA_FV_Bandpass::ScaleMemory(std::uint32_t channel, double factor)
{
    if (channel < m_channels.size())
        m_channels[channel].biquad.ScaleMemory(factor);
}

// Both follow the progress at the same offset, which is asked for once. Where the sides' settings are the same, as
// they mostly are, the second channel takes what the first worked out.
Biquad::Settings XA_FV_Bandpass::SettingsAt(std::uint32_t channel, std::uint32_t offset)
{
    const checked_float progress = m_progress.GetProgress(channel, offset);
    Biquad::Settings& last = m_channels[channel].last;
    // An invalid progress passes by the cache as well, so what m_recent holds stays usable for the
    // next valid one.
    if (progress.IsValid())
    {
        const Side& side = SideOf(channel);
        // GetCutoff and GetQ write to `last` themselves, but they run only when m_recent has to
        // work the settings out. On a hit, this assignment alone brings the channel the values
        // that another one worked out.
        last = m_recent.At(progress.Value(), side.cutoff, side.q, [&] {
            return Biquad::Settings{.cutoff = GetCutoff(channel, progress), .q = GetQ(channel, progress)};
        });
    }
    return last;
}

double XA_FV_Bandpass::GetCutoff(std::uint32_t channel, checked_float progress)
{
    // From 120 to 10572 Hz, a curve value of 0.5 gives about 1126 Hz, the geometric mean of the
    // two.
    if (progress.IsValid())
        m_channels[channel].last.cutoff = SideOf(channel).cutoff.GeometricAt(progress.Value());
    return m_channels[channel].last.cutoff;
}

double XA_FV_Bandpass::GetQ(std::uint32_t channel, checked_float progress)
{
    // Q moves in a straight line here, so an end at 0 needs no special care as it would in a
    // geometric sweep. From 1 to 0.5, a curve value of 0.5 gives 0.75.
    if (progress.IsValid())
        m_channels[channel].last.q = SideOf(channel).q.LinearAt(progress.Value());
    return m_channels[channel].last.q;
}

} // namespace DSP::Fractavo
