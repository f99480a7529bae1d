/*
 * Drives an element's audio processing and the services around it. Process runs the waiting
 * commands, feeds the caller's channels to the reblock buffer, then pulls blocks from it and
 * passes them to ProcessBlock in pieces the element can take. The pointer arrays and the reblock
 * buffer are sized together from channels, buses and items, so a change to any of these rebuilds
 * them all. Items are numbered across the element and its children, and offline work is handed to
 * the installed RegionRenderer.
 */
#include "DSP/Element/ElementImpl.h"

#include "DSP/Element/ChannelLayout.h"
#include "DSP/Element/ElementHost.h"
#include "DSP/Element/ReblockBuffer.h"
#include "DSP/Element/RegionRenderer.h"
#include "Util/System/PoolAllocator.h"

#include <algorithm>
#include <cmath>

namespace DSP
{
namespace
{

constexpr std::uint32_t kDefaultTailFrames = 32;
constexpr std::uint32_t kValueNameBytes = 1024;
// Parameter info stores a bool default as a float, 0 or 1, and this turns it back.
constexpr float kBoolThreshold = 0.5f;

bool IsSaved(const ElementParamInfo& info)
{
    return info.persistence == ElementParamInfo::Persistence::StateChunk;
}

// Null entries stand for channels without a buffer and must stay null, so they are not moved.
void AdvancePointers(std::vector<float*>& channels, std::uint32_t frames)
{
    for (float*& channel : channels)
    {
        if (channel)
            channel += frames;
    }
}

} // namespace

ElementImpl::ElementImpl(ElementHost& host, const String& name, std::uint32_t channelLayout, float sampleRate,
                         ExtraBuses buses)
    : m_host(host),
      m_name(name),
      m_sampleRate(sampleRate),
      m_channelLayout(channelLayout),
      m_numChannels(ChannelCountOfLayout(channelLayout)),
      m_extraBuses(buses),
      m_commands(host, name)
{
    // Needs the channel and bus counts, which the initialiser list has set by now.
    BuildRouting();
    m_pReblockBuffer->Init(MaxBlockSize(), 0);
}

// The parent's extra buses are not taken over; the new element has the main bus alone.
ElementImpl::ElementImpl(const ElementImpl& parent, const String& name)
    : ElementImpl(parent.m_host, name, parent.m_channelLayout, parent.m_sampleRate)
{}

// Defined here because the reblock buffer's type is incomplete in the header.
ElementImpl::~ElementImpl() = default;

void ElementImpl::PostCommand(std::unique_ptr<ElementCommand> command)
{
    m_commands.Post(std::move(command));
}

void ElementImpl::ExecuteProcessCommands()
{
    m_commands.ExecuteWaiting();
}

void ElementImpl::GetName(std::uint32_t size, char* buffer) const
{
    ElementMetadataImpl::CopyName(m_name, size, buffer);
}

void ElementImpl::Idle()
{
    m_commands.ServiceUI();
    for (Element* child : m_children)
        child->Idle();
    OnIdle();
}

void ElementImpl::SetFormat(float sampleRate, std::uint32_t channelLayout)
{
    // An unchanged format returns early, which keeps the audio held in the reblock buffer.
    if (!SupportsFormatChange() || (sampleRate == m_sampleRate && channelLayout == m_channelLayout))
        return;
    m_sampleRate = sampleRate;
    m_channelLayout = channelLayout;
    m_numChannels = ChannelCountOfLayout(channelLayout);

    // BuildRouting replaces the buffer, so the old one is kept until its sizes have been passed
    // on.
    const std::unique_ptr<ReblockBuffer> old = std::move(m_pReblockBuffer);
    BuildRouting();
    m_pReblockBuffer->Init(old->GetMaxBlockSize(), old->GetReservedBlockSize());
    m_pReblockBuffer->SetBlockSize(old->GetBlockSize());
    // Comes last, so that the hook sees the new format and finished routing.
    OnFormatChanged();
}

void ElementImpl::BuildRouting()
{
    // The main bus counts as one more. Two channels with one extra input bus and no extra output
    // bus give 2 * (1 + 1) = 4 inputs and 2 * (0 + 1) = 2 outputs.
    const std::uint32_t inputs = m_numChannels * (m_extraBuses.inputs + 1);
    const std::uint32_t outputs = m_numChannels * (m_extraBuses.outputs + 1);
    m_pReblockBuffer = std::make_unique<ReblockBuffer>(inputs, outputs, static_cast<std::uint32_t>(m_items.size()));
    m_inputAssembly.assign(inputs, nullptr);
    m_blockInputs.assign(inputs, nullptr);
    m_outputAssembly.assign(outputs, nullptr);
    m_blockOutputs.assign(outputs, nullptr);
}

void ElementImpl::GetNonDefaultParams(std::map<String, float>& floats, std::map<String, bool>& bools,
                                      std::map<String, String>& choices) const
{
    for (std::uint32_t i = 0; i < GetNumFloatParams(); ++i)
    {
        const ElementParamInfo info = GetFloatParamInfo(i);
        const float value = GetFloatParam(ParamSide::UI, i);
        // The comparison is exact, so a value that differs from the default by the smallest step
        // is listed. Of two parameters with the same name, emplace keeps the first.
        if (IsSaved(info) && value != info.defaultValue)
            floats.emplace(m_metadata.GetParamName(info.type, i), value);
    }
    for (std::uint32_t i = 0; i < GetNumBoolParams(); ++i)
    {
        const ElementParamInfo info = GetBoolParamInfo(i);
        const bool value = GetBoolParam(ParamSide::UI, i);
        if (IsSaved(info) && value != (info.defaultValue >= kBoolThreshold))
            bools.emplace(m_metadata.GetParamName(info.type, i), value);
    }
    for (std::uint32_t i = 0; i < GetNumUIntParams(); ++i)
    {
        const ElementParamInfo info = GetUIntParamInfo(i);
        const std::uint32_t value = GetUIntParam(ParamSide::UI, i);
        // The default is held as a float and is rounded back to a whole number for the comparison.
        if (IsSaved(info) && value != std::lround(info.defaultValue))
        {
            // Choices are listed by the name of the value, not by its number.
            char valueName[kValueNameBytes];
            m_metadata.GetUIntParamValueName(i, value, kValueNameBytes, valueName);
            choices.emplace(m_metadata.GetParamName(info.type, i), valueName);
        }
    }
}

void ElementImpl::Reset()
{
    m_pReblockBuffer->Reset();
    // Empty markers replace those of earlier offline work, before the derived class resets itself.
    SetOfflineBlockInfo({}, {});
    OnReset();
}

void ElementImpl::Process(std::uint32_t frames, float** channels)
{
    // Comes before the check for empty calls, so commands also get through when there is no audio
    // to process.
    RunWaitingCommands();
    if (frames == 0 || !channels)
        return;

    // Without extra input buses the caller's array is passed on as it is, with no copying of
    // pointers.
    float** inputs = m_extraBuses.inputs ? AssembleBuses(m_inputAssembly, channels, GetSideChainInputs()) : channels;
    float** sideChainOutputs = m_extraBuses.outputs ? GetSideChainOutputs() : nullptr;
    // Stays null unless the element has extra output buses and supplies pointers for them. Null
    // means that processing is in place.
    float** outputs = sideChainOutputs ? AssembleBuses(m_outputAssembly, channels, sideChainOutputs) : nullptr;
    FeedReblockBuffer(frames, inputs, outputs);

    const std::uint32_t maxFrames = GetMaxBlockSize();
    float** blockOutputs = outputs ? m_blockOutputs.data() : nullptr;
    std::uint32_t pulled = 0;
    // A single call may yield no block, one or several, depending on the reblock size. The pointer
    // arrays are handed in again each time because ProcessPulledBlock moves them forward.
    while (m_pReblockBuffer->Pull(pulled, m_blockInputs.data(), blockOutputs, m_pulledMarkers,
                                  m_itemWritePositions.data()))
        ProcessPulledBlock(pulled, maxFrames == 0 ? pulled : maxFrames, blockOutputs);
    m_pReblockBuffer->Finish(WritesOutput());
}

void ElementImpl::RunWaitingCommands()
{
    // Gives pool memory taken by the commands back before audio processing starts.
    const Util::PoolAllocator::Scope pool(m_host.GetPoolAllocator());
    if (!PreProcess())
        ExecuteProcessCommands();
}

void ElementImpl::FeedReblockBuffer(std::uint32_t frames, float** inputs, float** outputs)
{
    // A block that is a whole stream gets 0 for both markers, whatever was set before.
    const OfflineBlockInfo markers = m_host.GetProcessCallFlag2() ? OfflineBlockInfo{0u, 0u} : m_blockMarkers;
    SetOfflineBlockInfo(markers.start, markers.end);

    // Counts start anew with each call, so GetItemData reports the values of the latest call
    // alone.
    for (Item& item : m_items)
        item.count = 0;

    // Re-blocked items are delivered frame by frame, which their arrays have room for only up to the usual block size.
    const bool itemsFit = GetReblockSize() == 0 || frames <= MaxBlockSize();
    m_pReblockBuffer->Feed(frames, inputs, outputs, itemsFit ? m_itemData.data() : nullptr, markers);
}

void ElementImpl::ProcessPulledBlock(std::uint32_t frames, std::uint32_t maxFrames, float** outputs)
{
    // Marks where this block's values begin, which AddItemValue needs to work out its offset.
    for (Item& item : m_items)
        item.countAtPull = item.count;

    // Points at the array that is moved forward below, so the current inputs follow the piece
    // being processed.
    m_pCurrentInputs = m_blockInputs.data();
    m_pCurrentOutputs = outputs;
    while (m_framesDone < frames)
    {
        // With 1000 frames pulled and a maximum of 400, the pieces are 400, 400 and 200 frames.
        const std::uint32_t count = std::min(frames - m_framesDone, maxFrames);
        // One scope per piece, so pool memory does not pile up over a long block.
        const Util::PoolAllocator::Scope pool(m_host.GetPoolAllocator());
        ProcessBlock(count, m_blockInputs.data());
        AdvancePointers(m_blockInputs, count);
        AdvancePointers(m_blockOutputs, count);
        // Raised after ProcessBlock, which can thus read from GetFramesDone where its piece starts
        // in the pulled block.
        m_framesDone += count;
    }
    m_pCurrentInputs = m_pCurrentOutputs = nullptr;
    // The loop above starts from this member, so it has to be 0 again for the next block.
    m_framesDone = 0;
}

float** ElementImpl::AssembleBuses(std::vector<float*>& assembly, float** main, float** extra) const
{
    // The main channels come first and the extra buses follow. With two main channels, entry 2 is
    // extra[0]. If there are no extra pointers, those entries become null.
    std::copy_n(main, m_numChannels, assembly.begin());
    for (std::size_t i = m_numChannels; i < assembly.size(); ++i)
        assembly[i] = extra ? extra[i - m_numChannels] : nullptr;
    return assembly.data();
}

void ElementImpl::HandleMidi(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets)
{
    OnMidi(count, words, offsets);
}

void ElementImpl::GetPulledBlockInfo(checked_uint* start, checked_uint* end) const
{
    *start = m_pulledMarkers.start;
    *end = m_pulledMarkers.end;
}

void ElementImpl::SetReblockSize(std::uint32_t frames)
{
    m_pReblockBuffer->SetBlockSize(frames);
}

void ElementImpl::ReserveReblockSize(std::uint32_t frames)
{
    m_pReblockBuffer->Init(MaxBlockSize(), frames);
}

std::uint32_t ElementImpl::GetReblockSize() const
{
    return m_pReblockBuffer->GetBlockSize();
}

std::uint32_t ElementImpl::GetBlockingLatency() const
{
    return m_pReblockBuffer->GetLatency();
}

void ElementImpl::InitItems(std::uint32_t count)
{
    // Marks the items as initialised on the first call, even if count is 0.
    if (std::exchange(m_bItemsInitialised, true))
        return;
    m_items.resize(count);
    m_itemData.resize(count);
    m_itemWritePositions.resize(count);
    // The reblock buffer takes its item count when it is built, so it is built again. The Init
    // below reserves no reblock size, so ReserveReblockSize belongs after this call.
    BuildRouting();
    m_pReblockBuffer->Init(MaxBlockSize(), 0);
}

void ElementImpl::EnableItem(std::uint32_t index, const String& name)
{
    // An item already enabled is left alone, which keeps pointers to its data valid.
    if (index >= m_items.size() || m_itemData[index])
        return;
    m_items[index].name = name;
    // Has room for MaxBlockSize values even if the element overrides GetMaxBlockSize with less, as
    // AddItemValue checks against the former.
    m_items[index].data.resize(std::max(GetMaxBlockSize(), MaxBlockSize()));
    m_itemData[index] = m_items[index].data.data();
}

void ElementImpl::AddItemValue(float value, std::uint32_t index)
{
    // Without a write position there is nowhere to store, so the value is dropped.
    if (index >= m_items.size() || !m_itemWritePositions[index])
        return;
    Item& item = m_items[index];
    // The write position belongs to the current block, while the count runs over the whole call.
    // With 64 values from earlier blocks and 66 in all, the next one goes to offset 2.
    const std::uint32_t offset = item.count - item.countAtPull;
    // The first limit protects the item's array, the second the space of one re-blocked block.
    // Values beyond either are dropped.
    if (item.count >= MaxBlockSize() || (GetReblockSize() != 0 && offset >= GetReblockSize()))
        return;
    m_itemWritePositions[index][offset] = value;
    ++item.count;
}

std::uint32_t ElementImpl::GetNumItems() const
{
    auto count = static_cast<std::uint32_t>(m_items.size());
    for (const Element* child : m_children)
        count += child->GetNumItems();
    return count;
}

float* ElementImpl::GetItemData(std::uint32_t index, std::uint32_t* count)
{
    // Indices past our own items belong to the children, in the order in which they were added.
    if (index >= m_items.size())
    {
        Element* owner = FindItemOwner(index);
        return owner ? owner->GetItemData(index, count) : nullptr;
    }
    // For a disabled item the count is left untouched and the result is null, so callers should
    // check the pointer first.
    if (m_itemData[index])
        *count = m_items[index].count;
    return m_itemData[index];
}

void ElementImpl::GetItemName(std::uint32_t index, std::uint32_t size, char* buffer) const
{
    // The buffer stays as it was if the index is unknown or the item disabled.
    if (index >= m_items.size())
    {
        if (const Element* owner = FindItemOwner(index))
            owner->GetItemName(index, size, buffer);
    }
    else if (m_itemData[index])
    {
        ElementMetadataImpl::CopyName(m_items[index].name, size, buffer);
    }
}

Element* ElementImpl::FindItemOwner(std::uint32_t& index) const
{
    // The index must be at least our own item count, or the subtraction wraps. With 3 own items
    // and children holding 2 and 4, index 6 becomes 3, passes the first child as 1, and names item
    // 1 of the second.
    index -= static_cast<std::uint32_t>(m_items.size());
    for (Element* child : m_children)
    {
        if (index < child->GetNumItems())
            return child;
        index -= child->GetNumItems();
    }
    return nullptr;
}

void ElementImpl::GetTailInfo(std::uint32_t* frames, bool* flag) const
{
    *frames = kDefaultTailFrames;
    *flag = true;
}

bool ElementImpl::ProcessSource(RegionSource* source)
{
    const RegionRenderer* renderer = RegionRenderer::GetInstalled();
    // Answers false without doing anything if no renderer is installed or the source is null.
    return renderer && source && renderer->ProcessSource(*this, *source);
}

bool ElementImpl::ProcessRegions(RegionSource* source)
{
    const RegionRenderer* renderer = RegionRenderer::GetInstalled();
    return renderer && source && renderer->ProcessRegions(*this, *source);
}

bool ElementImpl::ProcessRegion(RegionSource* source, Region* region, const String& label, float progressFrom,
                                float progressTo)
{
    const RegionRenderer* renderer = RegionRenderer::GetInstalled();
    return renderer && source && region &&
           renderer->ProcessRegion(*this, *source, *region, label, progressFrom, progressTo);
}

bool ElementImpl::ReadSourceSpan(std::uint32_t margin, DataTail* tail, RegionSource* source, std::uint64_t* first,
                                 std::uint64_t* count)
{
    const RegionRenderer* renderer = RegionRenderer::GetInstalled();
    // Both first and count are dereferenced here, so unlike tail and source they must not be null.
    return renderer && tail && source && renderer->ReadSourceSpan(*this, margin, *tail, *source, *first, *count);
}

bool ElementImpl::WriteSourceSpan(std::uint64_t first, std::uint64_t count, std::uint32_t margin, float** channels,
                                  RegionSource* destination)
{
    const RegionRenderer* renderer = RegionRenderer::GetInstalled();
    return renderer && destination && renderer->WriteSourceSpan(*this, first, count, margin, channels, *destination);
}

} // namespace DSP
