/*
 * Multiplies a channel's samples by a gain that follows a level sweep, in one straight glide per
 * segment. Where a segment begins, Process asks GainAt for the gain at the segment's end and gives
 * it to the channel's SegmentGlide; each call then scales its part of that line and records how
 * far it got. The calls for a segment must come in order, since the next glide starts from the
 * recorded point.
 */
#include "DSP/Fractavo/Effects/XA_FV_AmpEnvelope.h"

#include "DSP/Fractavo/Effects/SegmentRamp.h"
#include "Vec/WiderVectors.h"

#include <utility>

namespace DSP::Fractavo
{

XA_FV_AmpEnvelope::XA_FV_AmpEnvelope(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "AmpEnvelope"), m_progress(progress)
{
    SetNumParams(this, AmpEnvelopeParam::FloatCount, AmpEnvelopeParam::BoolCount, 0);
    AddSweep(m_level, {.names = {"Amp Start", "Amp End", "Amp Alpha"}, .range = {-20, 12}, .start = -10, .end = 0});
    AddSwitch(AmpEnvelopeParam::Active, "Amp Active");
    AddSwitch(AmpEnvelopeParam::Lock, "Amp Start/End Lock");
    ApplyParams();

    m_gains.assign(GetNumChannels(), SegmentGlide(static_cast<float>(DbToLinear(m_level.start))));
}

// The engine mostly calls with a whole step of kStepFrames, and a loop whose length the compiler knows needs nothing
// before or after it for the samples that do not fill a vector.
template <std::size_t kExtent>
[[gnu::always_inline]] inline void XA_FV_AmpEnvelope::Scale(std::span<float, kExtent> buffer, const SegmentGlide& glide,
                                                            std::uint32_t done)
{
    const SegmentRamp ramp = glide.Ramp();
    const float from = glide.From(), to = glide.To();
    const auto first = static_cast<std::int32_t>(done);
    const auto frames = static_cast<std::int32_t>(buffer.size());
    for (std::int32_t i = 0; i < frames; ++i)
        buffer[i] *= ramp.Between(from, to, first + i);
}

// Wider vectors, where the processor has them, scale more samples at once.
FRACTAVO_WIDER_VECTORS void XA_FV_AmpEnvelope::Process(float* buffer, std::uint32_t frames, std::uint32_t channel)
{
    SegmentGlide& glide = m_gains[channel];
    const SegmentPlace place = m_progress.GetSegmentPlace(channel);
    if (place.Begins())
    {
        const std::uint32_t length = place.LengthWith(frames);
        // The target is the gain at the offset where the segment ends, and the ramp reaches it on
        // the segment's last sample.
        glide.Begin(length, GainAt(channel, length));
    }
    if (frames == kStepFrames)
        Scale(std::span<float, kStepFrames>(buffer, kStepFrames), glide, place.done);
    else
        Scale(std::span<float>(buffer, frames), glide, place.done);
    // If a segment of 32 samples is cut after 16 while gliding from 0.2 to 0.6, the next Begin
    // starts from 0.4.
    glide.Reach(place.done + frames);
}

void XA_FV_AmpEnvelope::OnReset()
{
    for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
        ResetChannel(channel);
}

void XA_FV_AmpEnvelope::ResetChannel(std::uint32_t channel)
{
    // A new glide has length 0 and both ends at the gain for the present progress, so the next
    // segment starts there and not from the level reached before.
    if (channel < GetNumChannels())
        m_gains[channel] = SegmentGlide(GainAt(channel, 0));
}

float XA_FV_AmpEnvelope::GainAt(std::uint32_t channel, std::uint32_t offset) const
{
    const auto curve = static_cast<float>(m_level.CurveAt(m_progress.GetProgress(channel, offset).Value()));
    // The curve is applied in dB, before the conversion: from -10 to 0 dB, a curve value of 0.5
    // gives -5 dB, a gain of about 0.56.
    return static_cast<float>(DbToLinear(m_level.start + (m_level.end - m_level.start) * curve));
}

} // namespace DSP::Fractavo
