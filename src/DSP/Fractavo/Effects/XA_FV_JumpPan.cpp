/*
 * Pans by scaling a channel's samples with one gain for the whole call. Process reads the side
 * from m_onRight, which NextRepeat flips and Restart clears, so the sides alternate only as the
 * caller announces repeats.
 */
#include "DSP/Fractavo/Effects/XA_FV_JumpPan.h"

#include "Vec/Arithmetic.h"

namespace DSP::Fractavo
{

namespace
{

constexpr float kCentre = 0.5f;

// A balance control: the nearer side stays at full level. Positions run from 0 on the left to 1 on the right.
double GainOf(std::uint32_t channel, double position)
{
    // Channels past the first two belong to no side and are silenced.
    if (channel > 1)
        return 0.0;
    const double nearness = channel == 0 ? 1.0 - position : position;
    // On the left channel, position 0.75 gives nearness 0.25 and so a gain of 0.5, while the right
    // channel stays at 1.
    return nearness < kCentre ? nearness / kCentre : 1.0;
}

} // namespace

XA_FV_JumpPan::XA_FV_JumpPan(const ElementImpl& parent, ProgressMaster& progress)
    : Effect(parent, "JumpPan"), m_progress(progress)
{
    SetNumParams(this, JumpPanParam::FloatCount, JumpPanParam::BoolCount, 0);
    AddSweep(m_width, {.names = {"Width Start", "Width End", "Width Alpha"}, .start = 1, .end = 0});
    AddFloatParam(
        {.index = JumpPanParam::Pan, .name = "Pan", .range = kUnitRange, .defaultValue = kCentre, .member = &m_pan});
    AddSwitch(JumpPanParam::Active, "Jump Pan Active", Default::Off, &XA_FV_JumpPan::OnActiveChanged);
    AddSwitch(JumpPanParam::Lock, "Jump Pan Start/End Lock");
    ApplyParams();
}

void XA_FV_JumpPan::Process(float* buffer, std::uint32_t frames, std::uint32_t channel, checked_float segmentProgress)
{
    if (frames == 0)
        return;

    if (!segmentProgress.IsValid())
        segmentProgress = m_progress.GetSegmentProgress(channel);
    const auto width = static_cast<float>(m_width.LinearAt(segmentProgress.Value()));
    const bool onRight = channel < m_onRight.size() && m_onRight[channel];
    // Width 1 reaches the outer edge and width 0 rests at m_pan. With both at 0.5, the right
    // position is 0.75 and the left 0.25.
    const double position = onRight ? width * (1.0 - m_pan) + m_pan : m_pan * (1.0 - width);
    // The nearer side keeps its full level, and a gain of 1 leaves every sample as it is.
    const auto gain = static_cast<float>(GainOf(channel, position));
    if (gain != 1.0f)
        Vec::MulC_32f_I(frames, buffer, gain);
}

void XA_FV_JumpPan::NextRepeat(std::uint32_t channel)
{
    if (channel < m_onRight.size())
        m_onRight[channel] = !m_onRight[channel];
}

void XA_FV_JumpPan::Restart(std::uint32_t channel)
{
    if (channel < m_onRight.size())
        m_onRight[channel] = false;
}

void XA_FV_JumpPan::OnActiveChanged(std::uint32_t, bool active)
{
    // Switching off leaves the sides as they are; switching on starts both channels on the left.
    if (active)
        m_onRight.fill(false);
}

} // namespace DSP::Fractavo
