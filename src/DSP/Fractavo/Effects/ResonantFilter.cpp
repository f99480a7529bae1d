/*
 * Runs one biquad per channel and feeds it the cut-off and Q that a gesture's progress asks for.
 * Process hands the biquad a callback, SettingsAt, which turns a frame offset into settings. The
 * designs and the last settings are shared between channels, so one that follows another to the
 * same progress reuses its result. Shape, names and start values come from the variant that a
 * derived class passes in.
 */
#include "DSP/Fractavo/Effects/ResonantFilter.h"

namespace DSP::Fractavo
{

namespace
{

// A geometric sweep can neither leave nor reach 0.
float AwayFromZero(float q)
{
    // Only Q needs this: its range begins at 0, while the cut-off's begins at 15.
    constexpr float kNearlyZero = 0.01f;
    return q == 0.0f ? kNearlyZero : q;
}

} // namespace

ResonantFilter::ResonantFilter(const ElementImpl& parent, ProgressMaster* progress, const Variant& variant)
    : Effect(parent, variant.name),
      m_pProgress(progress),
      m_biquads(GetNumChannels(), Biquad(variant.shape, GetSampleRate()))
{
    SetNumParams(this, FilterParam::FloatCount, FilterParam::BoolCount, 0);
    AddSweep(m_cutoff, {.startIndex = FilterParam::CutoffStart,
                        .names = variant.cutoffNames,
                        .range = kCutoffRange,
                        .start = variant.startCutoff,
                        .end = kCutoffRange.maximum});
    AddSweep(m_q, {.startIndex = FilterParam::QStart,
                   .names = variant.qNames,
                   .range = {0, 12},
                   .start = variant.startQ,
                   .end = 1});
    AddSwitch(FilterParam::Active, variant.switchNames[FilterParam::Active], Default::Off,
              &ResonantFilter::OnActiveChanged);
    AddSwitch(FilterParam::CutoffLock, variant.switchNames[FilterParam::CutoffLock]);
    AddSwitch(FilterParam::QLock, variant.switchNames[FilterParam::QLock]);
    ApplyParams();
}

void ResonantFilter::Process(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    // Without a progress there is no segment to be placed in, so the biquad gets a default
    // SegmentPlace.
    if (IsActive() && channel < GetNumChannels())
        m_biquads[channel].Process(
            buffer, frames, [&](std::uint32_t offset) { return SettingsAt(channel, offset); }, m_designs,
            m_pProgress ? m_pProgress->GetSegmentPlace(channel) : SegmentPlace{});
}

void ResonantFilter::OnReset()
{
    for (Biquad& biquad : m_biquads)
        biquad.Reset();
}

void ResonantFilter::ResetChannel(std::uint32_t channel)
{
    if (channel < m_biquads.size())
        m_biquads[channel].Reset();
}

void ResonantFilter::OnActiveChanged(std::uint32_t, bool)
{
    // Runs on both edges of the switch, so that what the biquads remember from before a pause does
    // not sound after it.
    Reset();
}

Biquad::Settings ResonantFilter::SettingsAt(std::uint32_t channel, std::uint32_t offset) const
{
    if (!m_pProgress)
        return {.cutoff = m_cutoff.start, .q = m_q.start};

    const float progress = m_pProgress->GetProgress(channel, offset).Value();
    return m_recent.At(progress, m_cutoff, m_q, [&] {
        // A Q sweep from 0 to 1 thus runs from 0.01 to 1, and passes about 0.1 where the bent
        // progress is 0.5.
        return Biquad::Settings{
            .cutoff = m_cutoff.logarithm.At(m_cutoffBend.At(progress, m_cutoff.alpha), m_cutoff.start, m_cutoff.end),
            .q = m_qLogarithm.At(m_qBend.At(progress, m_q.alpha), AwayFromZero(m_q.start), AwayFromZero(m_q.end))};
    });
}

} // namespace DSP::Fractavo
