#include "DSP/Fractavo/Effects/ResonantFilter.h"

#include <bit>

namespace DSP::Fractavo
{

namespace
{

// A geometric sweep can neither leave nor reach 0.
float AwayFromZero(float q)
{
    constexpr float kNearlyZero = 0.01f;
    return q == 0.0f ? kNearlyZero : q;
}

// Bit for bit, so that a zero of either sign and a NaN each give what they gave before.
std::array<std::uint32_t, 7> BitsOf(const std::array<float, 7>& values)
{
    return std::bit_cast<std::array<std::uint32_t, 7>>(values);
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
    Reset();
}

Biquad::Settings ResonantFilter::SettingsAt(std::uint32_t channel, std::uint32_t offset) const
{
    if (!m_pProgress)
        return {.cutoff = m_cutoff.start, .q = m_q.start};

    const float progress = m_pProgress->GetProgress(channel, offset).Value();
    const std::array<std::uint32_t, 7> from =
        BitsOf({progress, m_cutoff.start, m_cutoff.end, m_cutoff.alpha, m_q.start, m_q.end, m_q.alpha});
    if (m_recent.bKnown && from == m_recent.from)
        return m_recent.settings;

    const double cutoff =
        m_cutoff.logarithm.At(m_cutoffBend.At(progress, m_cutoff.alpha), m_cutoff.start, m_cutoff.end);
    const double q = m_qLogarithm.At(m_qBend.At(progress, m_q.alpha), AwayFromZero(m_q.start), AwayFromZero(m_q.end));
    m_recent = {.bKnown = true, .from = from, .settings = {.cutoff = cutoff, .q = q}};
    return m_recent.settings;
}

} // namespace DSP::Fractavo
