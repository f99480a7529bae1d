#pragma once

#include "DSP/Toolbox/Resampler/Conv.h"
#include "DSP/Toolbox/Resampler/PolyphaseStage.h"

namespace QvResampler
{

/// A polyphase stage, alone or behind a pre-filter.
///
/// A long filter is cheaper by FFT. So where the input drives, the steep filtering is done while doubling the rate,
/// which leaves the polyphase stage a wide transition band and few taps.
class QvResamplerImpl final : public ResamplerEngine
{
public:
    /// Neither rate may be 0.
    QvResamplerImpl(const Format& format, const Params& params);

    /// Keeps the parameters.
    void Reconfigure(const Format& format);
    /// Copies out the pre-filter, or else the polyphase filter. False if it does not fit.
    bool GetFilter(double* destination, std::uint32_t capacity) const;

    void SetParams(const Params& params) override;
    bool IsApproximate() const override { return m_stage->IsApproximate(); }
    void Reset() override;
    std::int64_t GetLatency() const override;
    std::uint32_t GetMaxBlock() const override { return m_stage->GetMaxBlock(); }
    std::uint32_t GetBlockCount(std::uint32_t callsAhead) const override { return m_stage->GetBlockCount(callsAhead); }
    void Process(const float* const* input, float* const* output) override;
    void ProcessDouble(const double* const* input, double* const* output) override;

private:
    void BuildTwoStages();
    bool IsInputDriven() const { return m_format.drive == Drive::Input; }

    Format m_format;
    Params m_params;
    std::optional<DSP::Conv<double>> m_preFilter;
    std::optional<PolyphaseStage> m_stage;
    DSP::DataTailT<double> m_doubled;
    DSP::DataTailT<double> m_input;
    DSP::DataTailT<double> m_output;
};

} // namespace QvResampler
