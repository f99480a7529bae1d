#pragma once

#include "DSP/Element/ElementHost.h"
#include "Util/Files/Dir.h"
#include "Util/System/FFTSetupTable.h"
#include "Util/System/Preferences.h"
#include "Util/System/ScratchStack.h"
#include "Util/System/Shell.h"
#include "plugin/Editor/HostedEditor.h"
#include "plugin/Instance/AllocationTrace.h"
#include "plugin/Instance/HostTransport.h"
#include "plugin/Instance/LateMidi.h"
#include "plugin/Instance/LatencyReport.h"
#include "plugin/Parameters/FlatParameterList.h"
#include "plugin/PluginCore.h"

#include <array>
#include <atomic>

namespace DSP
{
class PluginCoreDSPSet;
class TransformBase;
} // namespace DSP

namespace UI
{
class SimpleTimer;
} // namespace UI

/// One instance in a host. To the entry it is a PluginCore, and to its elements their ElementHost. What product it is
/// comes from its factory. The bodies are in Instance/, one file for each group of operations below.
///
/// Members that both roles touch are atomic. The format and the element graph change only under both sections. The
/// latency report, the host's parameter list and the editor are parts of their own, each of which says how the
/// threads meet there; the operations that the entry calls stay here and pass on to them.
class Plugin final : public PluginCore, public DSP::ElementHost, public HostTransport
{
public:
    using EditorParams = HostedEditor::Params;

    /// The wrapper owns the result until it asks for its destruction.
    static Plugin* Create(const CreateParams& params) { return new Plugin(params); }

    explicit Plugin(const CreateParams& params);
    ~Plugin() override;

    void GetInfo(FractavoInfoRecord& info) override;

    DSP::PluginCoreDSPSet* GetDSPSet() const;
    Util::Preferences& GetSettings() { return m_settings; }
    AllocationTrace& GetAllocationTrace() { return m_allocationTrace; }

    // Format, run state and audio

    static constexpr uint32_t kFreeLogEntry = 0xFFFFFFFF;

    float GetSampleRate() const { return m_format.sampleRate; }
    uint32_t GetChannelCount() const override;
    void SetFormat(const Format& format) override;
    void ReapplyFormat() override;
    void Resume() override;
    void Suspend() override;
    void SetRunState(uint32_t thread, const FractavoRunStateRecord& state) override;
    void Reset() override;
    void ProcessEvents(uint32_t count, const uint32_t* events, const uint32_t* offsets) override;
    void PreProcess(uint32_t value, void* block) override;
    void Process(const FractavoProcessRecord& block) override;
    void PostProcess() override;

    /// The UI side's regular work. It begins with the first Resume.
    void RunIdle();

    /// A debugging aid: the lengths of the first blocks, recorded while m_bLogBlockSizes is set.
    std::span<const uint32_t> GetBlockSizeLog() const { return m_blockSizeLog; }
    void ClearBlockSizeLog() { m_blockSizeLog.fill(kFreeLogEntry); }

    // Services for elements

    /// During a block and for a while after it, unless the host has said that it stopped.
    bool IsAudioRunning() override;
    /// The same, but false during a block.
    bool WasProcessingRecently() const;
    Util::CriticalSection* GetLock() override { return GetThreadController().Section(FRACTAVO_THREAD_AUDIO); }
    bool GetProcessCallFlag1() override { return m_bProcessCallFlag1; }
    bool GetProcessCallFlag2() override { return m_bProcessCallFlag2; }
    void Hook() override {}
    bool IsReconfiguring() override { return m_bReconfiguring; }
    bool IsOffAudioThread() override;
    bool IsLoadingState() override { return m_bLoadingState; }
    bool IsEditorOpen() override { return m_editor.GetView() != UI::NativeView{}; }
    void CommandIssued(DSP::ElementCommand* command) override;
    void CommandFinished(DSP::ElementCommand* command) override;
    void ReserveScratch(uint32_t bytes) override { m_scratchStack.Reserve(bytes); }
    void* AllocateScratch(uint32_t bytes) override { return m_scratchStack.Allocate(bytes); }
    void FreeScratch(void* memory, uint32_t bytes) override { m_scratchStack.Free(memory, bytes); }
    uint32_t GetScratchUsed() override { return m_scratchStack.GetPosition(); }
    void PrepareFFT(uint32_t order) override { m_fftTable.Prepare(order); }
    Vec::FFTState_Float* GetFFTState(uint32_t order) override { return m_fftTable.Get(order); }
    uint8_t* GetFFTWorkBuffer() override { return m_fftTable.GetWorkBuffer(); }

    // Latency, in frames: see LatencyReport.

    uint32_t GetThreadValue(uint32_t thread) const override;
    void LatencyChanged(uint32_t role) override;
    /// With the wrapper's own.
    uint32_t GetTotalLatency() const;
    /// Off reports no latency at all.
    void SetDelayCompensation(bool on);
    /// A valid delay is reported in place of the elements' own.
    void SetFrozenSystemDelay(checked_uint delay);
    /// Names a bool parameter that replaces the elements' latency with the transform's override while it is on.
    void SetLatencySwitch(checked_uint elementIndex, checked_uint paramIndex);

    // Parameters, items and messages

    uint32_t GetParameterCount() const override { return m_flatParams.Count(); }
    FractavoStatus EnumerateParameters(std::span<ParameterDescriptor> descriptors) override;
    FractavoStatus GetParameter(uint32_t thread, FractavoParameterValue& parameter) override;
    FractavoStatus SetParameter(uint32_t thread, const FractavoParameterValue& parameter) override;
    void NotifyParameterChanged(const ElementParam& param, FractavoEditState state, float value) override;
    void SaveStickyParameters();
    void RestoreStickyParameters();

    uint32_t GetItemCount() const override;
    FractavoStatus GetItemName(FractavoItemNameRecord& item) override;
    FractavoStatus GetItemData(FractavoItemDataRecord& item) override;
    /// Both outputs are invalid if there is no such item.
    void FindItem(uint32_t flatIndex, checked_uint* pElementIndex, checked_uint* pItemIndex) const;

    uint32_t TransformQuery(uint32_t value) override;
    void TransformSetValue(float value) override;
    void TransformNotify() override;
    void TransformExchange(FractavoExchangeRecord& exchange) override;
    FractavoStatus CustomMessage(uint32_t thread, const FractavoMessage& message) override;

    // State

    uint32_t StateSize() override;
    bool SaveDefaultState(std::span<uint8_t> chunk) override;
    bool SaveState(std::span<uint8_t> chunk) override;
    bool LoadState(std::span<const uint8_t> chunk) override;
    bool CompareState(std::span<const uint8_t> chunk, bool* pEqual, float tolerance) override;
    bool GetElementStateBlob(std::span<const uint8_t> chunk, uint32_t elementIndex, std::vector<uint8_t>* pBlob);
    bool ReceiveCustomData(uint32_t size, const void* data) override;

    // The editor: see HostedEditor.

    /// False if one is open already, or if no window could be made.
    bool CreateEditor(const EditorParams& params) { return BuildEditor(params); }
    void CloseEditor(SaveSticky save) override { m_editor.Close(save); }
    void EditorNotify2() override;
    void EditorNotify3() override { m_editor.Notify3(); }
    void RepaintEditor() override { m_editor.Repaint(); }
    bool QueryEditor() override { return m_editor.Query(); }
    UI::NativeView GetEditorView() const override { return m_editor.GetView(); }
    void SetEditorOrigin(const UI::Point& origin) override { m_editor.SetOrigin(origin); }
    void SetEditorSize(const UI::Size& size) override { m_editor.SetSize(size); }
    UI::MainPluginWindow* GetMainWindow() const { return m_editor.GetWindow(); }

    /// Asks an open editor to show the host's changes. Requests merge until the editor has served one.
    void ScheduleEditorRefresh() { m_editor.ScheduleRefresh(); }
    void ClearEditorRefreshPending() { m_editor.ClearRefreshPending(); }

    // The product's texts and folders

    /// As in "v1.05.593.Linux64.Intel.VST3".
    String VersionString() const;
    /// The user's two-letter code; "en" unless it is one that we know.
    String GetLanguage() const;
    /// Null if the product has no help.
    String FindHelpFile() const;
    /// Opens the help in the browser, or tells the user what stood in the way. False if the help is missing.
    bool LaunchHelp(checked_uint page, std::span<const Util::HelpPage> pages);
    /// In the user's own support folder; it is made if that is possible.
    Util::Dir GetProductSupportFolder() const;
    Util::Dir GetBundleFolder() const;
    void SetPresetFolder(const String& folder);

private:
    struct TransportSnapshot
    {
        bool playing = false;
        uint32_t a = 0;
        uint32_t b = 0;
    };

    using Report = LatencyReport::Report;

    static void OnIdleTimer(void* pThis) { static_cast<Plugin*>(pThis)->RunIdle(); }
    std::span<DSP::Element* const> GetElements() const;

    void Reinitialise(const Format& format);
    void ForgetProcessing();
    void ProcessElementBlocks(const FractavoProcessRecord& block);
    void LogBlockSize(uint32_t frames);

    LatencyReport::Sources LatencySources() const;
    void UpdateLatency(uint32_t role, Report report);
    void FlushPendingLatency(uint32_t role);

    void BuildFlatIds() { m_flatParams.Build(GetElements()); }
    ElementParam Resolve(uint32_t flatId) const { return m_flatParams.Resolve(flatId, GetElements()); }

    bool FitsFixedStateSize(std::span<const uint8_t> chunk) const;
    bool ReadStateChunk(std::span<const uint8_t> chunk);

    bool BuildEditor(const EditorParams& params) { return m_editor.Build(params); }

    // Members die from the bottom up: the editor before the elements, and those before all that they use.

    Util::Preferences m_settings;
    AllocationTrace m_allocationTrace;
    ScratchStack m_scratchStack{"PluginMemoryPool"};
    FFTSetupTable m_fftTable{"PluginFFTPool"};
    std::vector<DSP::ElementCommand*> m_liveCommands; ///< Not owned. UI section.

    Format m_format;
    std::atomic<bool> m_bReconfiguring = false;
    std::atomic<bool> m_bActive = false;
    std::atomic<bool> m_bProcessing = false;
    std::atomic<bool> m_bProcessCallFlag1 = false;
    std::atomic<bool> m_bProcessCallFlag2 = false;
    std::atomic<bool> m_bHostParameterChangePending = false;
    std::atomic<bool> m_bLoadingState = false;
    std::atomic<uint32_t> m_lastProcessTime = 0; ///< 0 while audio is known to have stopped.
    std::atomic<uint64_t> m_audioThread = 0;     ///< 0 outside a call of the audio role.
    TransportSnapshot m_transportAtResume;
    LateMidi m_lateMidi;
    bool m_bLogBlockSizes = false;
    std::array<uint32_t, 20> m_blockSizeLog{};

    LatencyReport m_latency{*this, m_settings};

    FlatParameterList m_flatParams;
    checked_uint m_fixedStateSize;
    scoped_ptr<DSP::TransformBase> m_pTransform;

    HostedEditor m_editor{*this, m_pTransform, m_liveCommands};
    scoped_ptr<UI::SimpleTimer> m_pIdleTimer;
};

/// The root of the user's presets: the folder that the settings name if it exists, else the product's default, which
/// need not exist yet.
String ResolvePresetFolder(Plugin& plugin);
