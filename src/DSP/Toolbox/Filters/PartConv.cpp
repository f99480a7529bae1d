/*
 * Convolves audio with a long kernel: each level takes the first taps and leaves the remainder to
 * a child with twice the block size. A new kernel shape or format leads to Plan, which settles the
 * layout, sizes the buffers and transforms the taps. Process lets the deepest level catch up,
 * passes the input down, convolves the head and adds what the child has left in m_childOutput. A
 * level with one partition finishes within the call, while the stages of the deepest one stop and
 * resume between calls.
 */
#include "DSP/Toolbox/Filters/PartConv.h"

#include "Vec/Vec.h"

#include <algorithm>
#include <bit>

namespace
{

/// No level is split off whose transform would be longer.
constexpr std::uint64_t kSplitLimit = 8192;

/// A kernel must be more blocks long than this for a child to pay off.
constexpr std::uint64_t kBlocksWorthSplitting = 4;

/// In each cycle, so many calls are left free of accumulation: the first, the last, and the busy one in the middle.
constexpr std::uint32_t kBusyCallsPerCycle = 3;

// With blocks of 512 the threshold is 2048, so 2048 taps stay whole and 2049 are split. Blocks
// above 2048 never split, since four of them exceed the limit. The 64-bit parameters keep the
// product from wrapping.
bool IsWorthSplitting(std::uint64_t taps, std::uint64_t blockSize)
{
    const std::uint64_t threshold = kBlocksWorthSplitting * blockSize;
    return threshold <= kSplitLimit && taps > threshold;
}

std::uint32_t DivideRoundingUp(std::uint32_t value, std::uint32_t divisor)
{
    return (value + divisor - 1) / divisor;
}

/// Moves the values after the first `count` to the front and clears what that frees.
void ShiftOut(std::vector<float>& buffer, std::size_t count)
{
    // If the count covers the whole buffer, shift_left moves nothing and returns the beginning, so
    // the fill clears everything.
    const auto shift = static_cast<std::ptrdiff_t>(std::min(count, buffer.size()));
    std::fill(std::shift_left(buffer.begin(), buffer.end(), shift), buffer.end(), 0.0f);
}

} // namespace

void PartConv::Init(std::uint32_t channels, std::uint32_t sampleRate, std::uint32_t maxBlockSize)
{
    if (channels == GetNumChannels() && sampleRate == GetSampleRate() && maxBlockSize == GetMaxBlockSize())
    {
        Reset();
        return;
    }
    AudioProcessor::Init(channels, sampleRate, maxBlockSize);
    Plan();
}

void PartConv::SetKernel(const float* const* rows, std::uint32_t length, std::uint32_t rowCount)
{
    if (length == 0 || rowCount == 0)
        return;

    // This has to be evaluated before m_kernelLength changes. m_kernelSpectra has the row count of
    // the last Allocate, so it is empty, and a plan is made, if there has been none.
    const bool fitsPlan = length == m_kernelLength && rowCount == m_kernelSpectra.size();
    m_kernelLength = length;
    m_kernels.resize(rowCount);
    for (std::uint32_t row = 0; row < rowCount; ++row)
        m_kernels[row].assign(rows[row], rows[row] + length);

    if (fitsPlan)
        PrepareSpectra();
    else
        Plan();
}

void PartConv::SetKeepSpectra(bool keep)
{
    m_bKeepSpectra = keep;
    SizeSpectraStore();
}

// The order matters. Allocate needs the layout, and PrepareSpectra fills what Allocate has sized.
// PrepareSpectra also hands the child its taps, upon which the child plans its own children, so
// FindDeepest can walk the whole chain only afterwards.
void PartConv::Plan()
{
    PlanChild();
    PlanPartitions();
    Allocate();
    PrepareSpectra();
    SizeSpectraStore();
    FindDeepest();
    Reset();
}

// A child's result is due one block after its input is complete if the head is two blocks long, and at once if the
// head is one block. Only the deepest level needs that respite, so the others take the cheaper head.
void PartConv::PlanChild()
{
    const std::uint32_t block = GetMaxBlockSize();
    m_layout = {.headLength = m_kernelLength};
    m_pChild.reset();
    if (!m_options.allowChild || !IsWorthSplitting(m_kernelLength, block))
        return;

    // The child is judged by the taps it would get after a head of one block. With blocks of 256
    // and 3000 taps, the 2744 left exceed the child's threshold of 2048, so this head is 256 taps.
    // The child then keeps 1024 and passes 1720 to the deepest level, whose blocks of 1024 make
    // two partitions.
    const bool childWillSplit = IsWorthSplitting(m_kernelLength - block, 2 * block);
    m_layout.headBlocks = childWillSplit ? 1 : 2;
    m_layout.headLength = m_layout.headBlocks * block;

    m_pChild = std::make_unique<PartConv>();
    m_pChild->m_bIsTop = false;
    m_pChild->Init(GetNumChannels(), GetSampleRate(), 2 * block);
    m_childInput.Init({.channels = GetNumChannels(), .history = 2 * block});
    // After a two-block head this holds three blocks: the one still to be played and the two that
    // the child will write. After a one-block head two are enough, as the child's result is played
    // at once.
    m_childOutput.Init({.channels = GetNumChannels(), .history = m_layout.headLength + block});
}

void PartConv::PlanPartitions()
{
    const std::uint32_t block = GetMaxBlockSize();
    m_layout.uniform = m_options.allowUniform && m_layout.headLength > block;
    m_layout.partitionLength = m_layout.uniform ? block : m_layout.headLength;
    m_layout.partitionCount = DivideRoundingUp(m_layout.headLength, m_layout.partitionLength);
    // Twice the partition length leaves room for the tail of each convolution, which would
    // otherwise wrap round. A head of 100 taps with blocks of 512 gives a transform of 256 and
    // segments of 156, so a block takes four segments.
    m_layout.fftLength = std::bit_ceil(2 * m_layout.partitionLength);
    m_layout.overlapLength = m_layout.uniform ? m_layout.fftLength - block : m_layout.headLength + block;
}

void PartConv::Allocate()
{
    const std::vector<Spectrum> partitions(m_layout.partitionCount, Spectrum(SpectrumSize()));
    m_fft.SetSize(m_layout.fftLength);
    m_timeScratch.resize(m_layout.fftLength);
    m_kernelSpectra.assign(m_kernels.size(), partitions);
    m_state.assign(GetNumChannels(), {.inputSpectra = partitions,
                                      .accumulator = Spectrum(SpectrumSize()),
                                      .overlap = std::vector<float>(m_layout.overlapLength),
                                      .stagedInput = std::vector<float>(m_layout.uniform ? GetMaxBlockSize() : 0)});
}

void PartConv::PrepareSpectra()
{
    std::vector<const float*> tails;
    for (std::size_t row = 0; row < m_kernels.size(); ++row)
    {
        const float* taps = m_kernels[row].data();
        for (std::uint32_t partition = 0; partition < m_layout.partitionCount; ++partition)
        {
            const std::uint32_t first = partition * m_layout.partitionLength;
            Transform(taps + first, std::min(m_layout.partitionLength, m_layout.headLength - first),
                      m_kernelSpectra[row][partition].data());
        }
        tails.push_back(taps + m_layout.headLength);
    }
    // The tails point into m_kernels, and the child copies them in its own SetKernel. If their
    // shape is unchanged, the child keeps its plan and its running state as well.
    if (m_pChild)
        m_pChild->SetKernel(tails.data(), m_kernelLength - m_layout.headLength,
                            static_cast<std::uint32_t>(tails.size()));
}

void PartConv::SizeSpectraStore()
{
    if (m_bKeepSpectra && !m_layout.uniform)
        m_spectraStore.Reserve(GetNumChannels(), SpectrumSize() * DivideRoundingUp(GetMaxBlockSize(), SegmentLength()));
}

std::uint32_t PartConv::FindDeepest()
{
    m_depthFactor = 1;
    for (m_pDeepest = this; m_pDeepest->m_pChild; m_pDeepest = m_pDeepest->m_pChild.get())
        m_depthFactor *= 2;
    return m_pDeepest->m_layout.partitionCount;
}

void PartConv::Reset()
{
    for (Channel& channel : m_state)
    {
        for (Spectrum& spectrum : channel.inputSpectra)
            std::ranges::fill(spectrum, 0.0f);
        std::ranges::fill(channel.accumulator, 0.0f);
        std::ranges::fill(channel.overlap, 0.0f);
    }
    m_delayLineIndex = 0;
    // Partition 0 needs the block that has yet to arrive, so accumulation starts at 1.
    m_stage = 1;
    m_cycle = 0;

    if (m_pChild)
    {
        m_childInput.SetFilled(0);
        m_childOutput.Fill(0);
        m_childOutput.SetFilled(0);
        m_pChild->Reset();
    }
}

void PartConv::Process(float* const* input, std::uint32_t frames, float* const* output)
{
    if (frames == 0)
        return;
    AudioProcessor::Process(input, frames, output);
    if ((m_layout.uniform || m_pChild) && frames != GetMaxBlockSize())
        SetMaxBlockSize(frames);
    if (!output)
        output = input;

    if (m_pChild && m_bIsTop)
        Schedule();
    // The input is collected before the head writes, because the output may be the same memory.
    // The child's part comes last, since the head overwrites the output.
    if (m_pChild)
        FeedChild(input);

    if (m_layout.uniform)
    {
        ProcessStaged(input, output, Complete());
    }
    else
    {
        for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
            ConvolveSinglePartition(channel, input[channel], frames, output[channel]);
    }

    if (m_pChild)
        AddChildOutput(output);
}

// A cycle begins with the call after the one that completed the deepest level's input.
void PartConv::Schedule()
{
    PartConv& deepest = *m_pDeepest;
    const std::uint32_t partitions = deepest.m_layout.partitionCount;
    // With a depth factor of 2 this holds on every call, so the subtraction below can't wrap, and
    // FeedChild does all the accumulation. With a factor of 8, calls 3 and 7 of the cycle are
    // busy.
    const bool otherLevelsAreBusy = (m_cycle + 1) % (m_depthFactor / 2) == 0;

    if (m_cycle == 0)
    {
        // After a reset nothing is staged yet and this is skipped. Null pointers suffice, as the
        // input was copied and the output pointer kept when the block was staged.
        if (deepest.m_stage == deepest.AwaitingTransform())
            deepest.ProcessStaged(nullptr, nullptr, deepest.Complete());
    }
    else if (!otherLevelsAreBusy)
    {
        // The added 1 makes up for the rounding down. With a depth factor of 8 and 7 partitions,
        // the five free calls take up to 2 each, and only 6 are needed. The cap stops short of the
        // stage that would read the null input.
        const std::uint32_t share = 1 + partitions / (m_depthFactor - kBusyCallsPerCycle);
        deepest.ProcessStaged(nullptr, nullptr, std::min(deepest.m_stage + share, deepest.AwaitingInput()));
    }
    m_cycle = (m_cycle + 1) % m_depthFactor;
}

void PartConv::FeedChild(const float* const* input)
{
    m_childInput.Append(input, GetMaxBlockSize());
    if (m_childInput.GetFilled() < m_childInput.GetSize())
        return;

    // The deepest level writes one call later, when the front of the delay line has been played.
    if (m_pChild->m_pChild)
        m_pChild->Process(m_childInput.Pointers(), m_childInput.GetSize(),
                          m_childOutput.PointersAt(m_layout.headLength - GetMaxBlockSize()));
    else
        m_pChild->ProcessStaged(m_childInput.Pointers(), m_childOutput.Pointers(), m_pChild->AwaitingTransform());

    m_childInput.SetFilled(0);
    m_childOutput.SetFilled(m_childOutput.GetSize());
}

void PartConv::AddChildOutput(float* const* output)
{
    const std::uint32_t block = GetMaxBlockSize();
    for (std::uint32_t channel = 0; channel < GetNumChannels(); ++channel)
        Vec::Add_32f_I(block, m_childOutput[channel], output[channel]);
    if (m_childOutput.GetFilled() >= 2 * block)
        m_childOutput.Advance(block);
}

// All partitions but the first meet past input only, so they can be summed before the block arrives.
void PartConv::ProcessStaged(const float* const* input, float* const* output, std::uint32_t untilStage)
{
    for (; m_stage < untilStage; ++m_stage)
    {
        for (std::uint32_t index = 0; index < GetNumChannels(); ++index)
        {
            Channel& channel = m_state[index];
            if (m_stage < AwaitingInput())
            {
                Accumulate(index, m_stage);
            }
            else if (m_stage == AwaitingInput())
            {
                // The samples are copied because the parent refills its input buffer before they
                // are transformed. Only the pointer to the output is kept, so that memory must
                // stay valid until the last stage writes to it.
                Vec::Copy_32f(GetMaxBlockSize(), input[index], channel.stagedInput.data());
                channel.stagedOutput = output[index];
            }
            else if (m_stage == AwaitingTransform())
            {
                Transform(channel.stagedInput.data(), GetMaxBlockSize(), channel.inputSpectra[m_delayLineIndex].data());
                Accumulate(index, 0);
            }
            else if (m_stage == AwaitingOutput())
            {
                OverlapAdd(channel);
            }
        }
    }

    if (m_stage == Complete())
    {
        // The index steps back, so that the newest spectrum moves on to partition 1 and the next
        // one replaces the oldest. Of three slots, index 0 goes to 2, and slot (2 + 1) % 3 = 0 is
        // the former newest. Adding the count first keeps the unsigned value from wrapping.
        m_delayLineIndex = (m_delayLineIndex + m_layout.partitionCount - 1) % m_layout.partitionCount;
        m_stage = 1;
    }
}

void PartConv::ConvolveSinglePartition(std::uint32_t channel, const float* input, std::uint32_t frames, float* output)
{
    Channel& state = m_state[channel];
    const std::uint32_t bins = SpectrumSize() / 2;
    for (std::uint32_t start = 0, slot = 0; start < frames; start += SegmentLength(), slot += SpectrumSize())
    {
        const std::uint32_t length = std::min(SegmentLength(), frames - start);
        float* ownSpectrum = m_bKeepSpectra ? m_spectraStore[channel] + slot : state.inputSpectra.front().data();
        const float* spectrum = m_pSpectraSource ? m_pSpectraSource->m_spectraStore[channel] + slot : ownSpectrum;
        if (!m_pSpectraSource)
            Transform(input + start, length, ownSpectrum);

        Vec::Mul_32fc(bins, Vec::AsComplex(spectrum), Vec::AsComplex(KernelSpectrum(channel, 0).data()),
                      Vec::AsComplex(state.accumulator.data()));
        m_fft.Inverse(state.accumulator.data(), m_timeScratch.data());
        // The result is at most fftLength long. Neighbouring segments overlap here by the length
        // of the head, and what reaches beyond the block waits for the next call.
        Vec::Add_32f_I(length + m_layout.headLength, m_timeScratch.data(), state.overlap.data() + start);
    }
    Vec::Copy_32f(frames, state.overlap.data(), output);
    ShiftOut(state.overlap, frames);
}

void PartConv::Transform(const float* samples, std::uint32_t count, float* spectrum)
{
    Vec::Copy_32f(count, samples, m_timeScratch.data());
    Vec::Zero_32f(m_layout.fftLength - count, m_timeScratch.data() + count);
    m_fft.Forward(m_timeScratch.data(), spectrum);
}

void PartConv::Accumulate(std::uint32_t channel, std::uint32_t partition)
{
    Channel& state = m_state[channel];
    const Spectrum& input = state.inputSpectra[(m_delayLineIndex + partition) % m_layout.partitionCount];
    Vec::AddProduct_32fc(SpectrumSize() / 2, Vec::AsComplex(input.data()),
                         Vec::AsComplex(KernelSpectrum(channel, partition).data()),
                         Vec::AsComplex(state.accumulator.data()));
}

void PartConv::OverlapAdd(Channel& channel)
{
    const std::uint32_t block = GetMaxBlockSize();
    m_fft.Inverse(channel.accumulator.data(), m_timeScratch.data());
    // Accumulate only adds, so the next block's sum has to start from zero.
    std::ranges::fill(channel.accumulator, 0.0f);

    Vec::Add_32f(block, channel.overlap.data(), m_timeScratch.data(), channel.stagedOutput);
    ShiftOut(channel.overlap, block);
    // With blocks of 480 the transform is 1024 and the overlap 544. The shift by 480 leaves 64
    // older values in front, and the remaining 544 results are added over the whole buffer.
    Vec::Add_32f_I(m_layout.overlapLength, m_timeScratch.data() + block, channel.overlap.data());
}

const PartConv::Spectrum& PartConv::KernelSpectrum(std::uint32_t channel, std::uint32_t partition) const
{
    return m_kernelSpectra[std::min<std::size_t>(channel, m_kernelSpectra.size() - 1)][partition];
}
