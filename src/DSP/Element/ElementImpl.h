#pragma once

#include "DSP/Element/CommandChannel.h"
#include "DSP/Element/Element.h"
#include "DSP/Element/ElementCommand.h"
#include "DSP/Element/ElementMetadataImpl.h"
#include "DSP/Element/OfflineBlockInfo.h"

#include <memory>
#include <vector>

namespace DSP
{

class DataTail;
class ElementHost;
class ReblockBuffer;
class Region;

/// Side-chain buses beyond the main one, each with the element's channel count.
struct ExtraBuses
{
    std::uint32_t inputs = 0;
    std::uint32_t outputs = 0;
};

/// What all elements share: name, format, commands, children, items, and the cutting of audio into blocks.
/// Elements derive from it through ElementDispatcher, which adds the parameters.
class ElementImpl : public Element
{
public:
    ElementImpl(ElementHost& host, const String& name, std::uint32_t channelLayout, float sampleRate,
                ExtraBuses buses = {});

    /// Takes its host and format from `parent`, but is not thereby one of its children.
    ElementImpl(const ElementImpl& parent, const String& name);

    ~ElementImpl() override;

    static constexpr std::uint32_t MaxBlockSize() { return 8192; }

    ElementHost& GetHost() const { return m_host; }
    const String& GetName() const { return m_name; }

    /// UI thread. Commands run in the order in which they were posted.
    void PostCommand(std::unique_ptr<ElementCommand> command);

    /// Audio thread. Process does this by itself.
    void ExecuteProcessCommands();

    /// From now on a UI-side write changes only the UI-side value. For elements whose owner feeds the audio side.
    void DetachUISide() { m_bUISideDetached = true; }

    void Release() override { delete this; }
    void GetName(std::uint32_t size, char* buffer) const override;
    const ElementMetadata* GetMetadata() const override { return &m_metadata; }
    void Idle() override;

    bool SupportsFormatChange() const override { return false; }
    void SetFormat(float sampleRate, std::uint32_t channelLayout) override;
    float GetSampleRate() const final { return m_sampleRate; }
    float GetSamplePeriod() const final { return 1.0f / m_sampleRate; }
    std::uint32_t GetChannelLayout() const final { return m_channelLayout; }
    std::uint32_t GetNumChannels() const final { return m_numChannels; }
    std::uint32_t GetMaxBlockSize() const override { return MaxBlockSize(); }
    std::uint32_t GetLatency(std::uint32_t role) override { return OnGetLatency(role); }

    void GetNonDefaultParams(std::map<String, float>& floats, std::map<String, bool>& bools,
                             std::map<String, String>& choices) const override;

    void Reset() override;
    void Process(std::uint32_t frames, float** channels) override;
    void HandleMidi(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets) override;

    std::uint32_t GetNumItems() const override;
    float* GetItemData(std::uint32_t index, std::uint32_t* count) override;
    void GetItemName(std::uint32_t index, std::uint32_t size, char* buffer) const override;

    /// With a size other than 0, ProcessBlock always gets that many frames, at the price of GetBlockingLatency.
    void SetReblockSize(std::uint32_t frames);
    void ReserveReblockSize(std::uint32_t frames);
    std::uint32_t GetReblockSize() const;
    std::uint32_t GetBlockingLatency() const;

    // Offline work, done by the installed RegionRenderer.
    bool ProcessSource(RegionSource* source) override;
    virtual bool ProcessRegions(RegionSource* source);
    virtual bool ProcessRegion(RegionSource* source, Region* region, const String& label, float progressFrom,
                               float progressTo);
    bool ReadSourceSpan(std::uint32_t margin, DataTail* tail, RegionSource* source, std::uint64_t* first,
                        std::uint64_t* count);
    bool WriteSourceSpan(std::uint64_t first, std::uint64_t count, std::uint32_t margin, float** channels,
                         RegionSource* destination);

    // What offline work asks of an element.
    void SetOfflineBlockInfo(checked_uint start, checked_uint end) override { m_blockMarkers = {start, end}; }
    checked_uint GetOutputFrameCount() const override { return {}; }
    std::uint64_t QueryNeedsFullBlocks() override { return NeedsFullBlocks(); }
    virtual std::uint64_t NeedsFullBlocks() { return 0; }
    virtual bool WritesOutput() const { return true; }
    virtual void GetTailInfo(std::uint32_t* frames, bool* flag) const;

    bool ReservedQueryA() const override { return true; }
    bool ReservedQueryB() const override { return true; }
    bool ReservedQueryC() const override { return true; }
    void ReservedHook() override {}
    std::uint64_t ForwardedQuery() override { return OnForwardedQuery(); }

protected:
    /// Answering true leaves the waiting commands for a later Process call.
    virtual bool PreProcess() { return false; }

    /// In place, and at most GetMaxBlockSize frames.
    virtual void ProcessBlock(std::uint32_t /*frames*/, float** /*channels*/) {}

    virtual void OnMidi(std::uint32_t /*count*/, const std::uint32_t* /*words*/, const std::uint32_t* /*offsets*/) {}
    virtual void OnReset() {}
    virtual void OnIdle() {}
    virtual void OnFormatChanged() {}
    virtual void OnParamsChanged(bool /*anyChanged*/) {}
    virtual std::uint32_t OnGetLatency(std::uint32_t /*role*/) { return 0; }
    virtual std::uint64_t OnForwardedQuery() { return 0; }
    virtual float** GetSideChainInputs() { return nullptr; }
    virtual float** GetSideChainOutputs() { return nullptr; }

    /// Children are not owned. They take part in Idle, SyncParamsToUI and the items.
    void AddChild(Element& child) { m_children.push_back(&child); }
    const std::vector<Element*>& GetChildren() const { return m_children; }

    ElementMetadataImpl& EditMetadata() { return m_metadata; }
    bool IsUISideDetached() const { return m_bUISideDetached; }

    // During ProcessBlock only. There are no separate outputs unless the element has extra output buses.
    float** GetCurrentBlockInputs() const { return m_pCurrentInputs; }
    float** GetCurrentBlockOutputs() const { return m_pCurrentOutputs; }
    std::uint32_t GetFramesDone() const { return m_framesDone; }
    void GetPulledBlockInfo(checked_uint* start, checked_uint* end) const;

    /// Only the first call counts.
    void InitItems(std::uint32_t count);
    void EnableItem(std::uint32_t index, const String& name);
    void AddItemValue(float value, std::uint32_t index);

private:
    struct Item
    {
        String name;
        std::vector<float> data; ///< empty while the item is disabled
        std::uint32_t count = 0;
        std::uint32_t countAtPull = 0; ///< values that went into earlier blocks of this call
    };

    void BuildRouting();
    void RunWaitingCommands();
    void FeedReblockBuffer(std::uint32_t frames, float** inputs, float** outputs);
    void ProcessPulledBlock(std::uint32_t frames, std::uint32_t maxFrames, float** outputs);
    float** AssembleBuses(std::vector<float*>& assembly, float** main, float** extra) const;

    /// The child that holds an item beyond our own; `index` becomes the child's own index of it.
    Element* FindItemOwner(std::uint32_t& index) const;

    ElementHost& m_host;
    ElementMetadataImpl m_metadata;
    String m_name;
    float m_sampleRate;
    std::uint32_t m_channelLayout;
    std::uint32_t m_numChannels;
    ExtraBuses m_extraBuses;
    std::vector<Element*> m_children;
    bool m_bUISideDetached = false;

    std::unique_ptr<ReblockBuffer> m_pReblockBuffer;
    std::vector<float*> m_inputAssembly;
    std::vector<float*> m_outputAssembly;
    std::vector<float*> m_blockInputs;
    std::vector<float*> m_blockOutputs;
    float** m_pCurrentInputs = nullptr;
    float** m_pCurrentOutputs = nullptr;
    std::uint32_t m_framesDone = 0;
    OfflineBlockInfo m_blockMarkers;
    OfflineBlockInfo m_pulledMarkers;

    std::vector<Item> m_items;
    std::vector<float*> m_itemData;
    std::vector<float*> m_itemWritePositions;
    bool m_bItemsInitialised = false;

    CommandChannel m_commands;
};

} // namespace DSP
