#pragma once

#include "DSP/Toolbox/Blocks/AudioProcessor.h"
#include "DSP/Toolbox/Blocks/DataTail.h"
#include "Vec/RealFFT.h"

#include <memory>

/// Convolution with a long kernel, without latency.
///
/// The kernel's head is convolved at the caller's block size, as one partition or as several of one block each. The
/// rest goes to a child that works on blocks twice as long, and so on down. The deepest level has the most
/// partitions, so its work is staged: spread over the calls during which its next block is being collected.
///
/// A convolver with several partitions or a child needs blocks of one size; another size restarts it from silence.
class PartConv : public DSP::AudioProcessor
{
public:
    struct Options
    {
        bool allowUniform = true; ///< The head may be cut into partitions.
        bool allowChild = true;
    };

    /// How one level divides its work.
    struct Layout
    {
        std::uint32_t headLength = 1; ///< The taps convolved at this level.
        std::uint32_t headBlocks = 2; ///< The same in blocks, if there is a child.
        std::uint32_t partitionCount = 1;
        std::uint32_t partitionLength = 1;
        std::uint32_t fftLength = 2;
        std::uint32_t overlapLength = 0;
        bool uniform = false;
    };

    PartConv() = default;
    explicit PartConv(Options options) : m_options(options) {}

    void Init(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize) override;
    void Process(float* const* input, std::uint32_t frames, float* const* output) override;
    void Reset() override;

    /// Channel c uses row c, or the last row. A kernel of the present shape replaces it without a restart.
    /// Until there is a kernel, the output is silent.
    void SetKernel(const float* const* rows, std::uint32_t length, std::uint32_t rowCount);
    std::uint32_t GetKernelLength() const { return m_kernelLength; }

    /// Convolvers with equal input, kernel length and block size can share the input's transforms when their heads
    /// are one partition. The one that keeps them must process each block first.
    void SetKeepSpectra(bool keep);
    void ShareSpectraOf(const PartConv* keeper) { m_pSpectraSource = keeper; }

    const Layout& GetLayout() const { return m_layout; }
    const PartConv* GetChild() const { return m_pChild.get(); }
    /// Returns the partition count of the deepest level.
    std::uint32_t FindDeepest();

private:
    using Spectrum = std::vector<float>;

    struct Channel
    {
        std::vector<Spectrum> inputSpectra; ///< A delay line of spectra, one per partition.
        Spectrum accumulator;
        std::vector<float> overlap;
        std::vector<float> stagedInput;
        float* stagedOutput = nullptr;
    };

    /// Stages count the partitions accumulated so far; these follow the last of them.
    std::uint32_t AwaitingInput() const { return m_layout.partitionCount; }
    std::uint32_t AwaitingTransform() const { return AwaitingInput() + 1; }
    std::uint32_t AwaitingOutput() const { return AwaitingInput() + 2; }
    std::uint32_t Complete() const { return AwaitingInput() + 3; }

    void Plan();
    void PlanChild();
    void PlanPartitions();
    void Allocate();
    void PrepareSpectra();
    void SizeSpectraStore();

    void Schedule();
    void FeedChild(const float* const* input);
    void AddChildOutput(float* const* output);
    void ProcessStaged(const float* const* input, float* const* output, std::uint32_t untilStage);
    void ConvolveSinglePartition(std::uint32_t channel, const float* input, std::uint32_t frames, float* output);

    void Transform(const float* samples, std::uint32_t count, float* spectrum);
    void Accumulate(std::uint32_t channel, std::uint32_t partition);
    void OverlapAdd(Channel& channel);
    const Spectrum& KernelSpectrum(std::uint32_t channel, std::uint32_t partition) const;
    std::uint32_t SpectrumSize() const { return m_layout.fftLength + 2; }
    std::uint32_t SegmentLength() const { return m_layout.fftLength - m_layout.headLength; }

    Options m_options;
    Layout m_layout;
    std::uint32_t m_kernelLength = 1;
    std::vector<std::vector<float>> m_kernels{{0.0f}};
    std::vector<std::vector<Spectrum>> m_kernelSpectra;

    DSP::RealFFT m_fft;
    std::vector<float> m_timeScratch;
    std::vector<Channel> m_state;
    std::uint32_t m_delayLineIndex = 0; ///< The slot for the newest spectrum.
    std::uint32_t m_stage = 1;

    bool m_bKeepSpectra = false;
    DSP::DataTail m_spectraStore;
    const PartConv* m_pSpectraSource = nullptr;

    std::unique_ptr<PartConv> m_pChild;
    DSP::DataTail m_childInput;
    DSP::DataTail m_childOutput;

    // The top level alone schedules the deepest one.
    bool m_bIsTop = true;
    PartConv* m_pDeepest = nullptr;
    std::uint32_t m_depthFactor = 1; ///< Calls of this level per block of the deepest.
    std::uint32_t m_cycle = 0;
};
