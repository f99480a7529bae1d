#pragma once

#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"
#include "Util/Text/Language.h"
#include "plugin/HostCallbacks.h"
#include "plugin/Parameters/ElementParam.h"
#include "plugin/ThreadController.h"

#include <span>

class PluginDefinition;

/// A plug-in instance as the entry sees it: one operation for each opcode, and the way back to the wrapper.
/// Dispatch calls each operation under the section of the caller's role.
class PluginCore : public HostCallbacks, noncopyable
{
public:
    /// What a wrapper says when it asks for an instance.
    struct CreateParams
    {
        FractavoHostCallback hostCallback = nullptr;
        void* hostContext = nullptr;
        String bundleFolder;
        String pluginName;
        uint32_t hostFormat = FRACTAVO_FORMAT_STANDALONE;
        uint32_t channelLayout = FRACTAVO_LAYOUT_STEREO;
        float sampleRate = 0.0f;
        bool traceAllocations = false;
    };

    struct Format
    {
        float sampleRate = 0.0f;
        checked_float option; ///< Means nothing to the core, but a change of it is a change of format.
        uint32_t channelLayout = FRACTAVO_LAYOUT_STEREO;

        bool operator==(const Format&) const = default;
    };

    virtual ~PluginCore() = default;

    /// Checks a call of the entry, takes its lock and runs it. No exception leaves.
    static uint32_t Dispatch(uint32_t category, uint32_t opcode, uint32_t thread, void* instance,
                             void* record) noexcept;
    static FractavoStatus DescribePlugin(FractavoDescribeRequest& request);

    // These never change.
    const String& GetPluginName() const { return m_strPluginName; }
    const PluginDefinition& GetDefinition() const { return m_definition; }
    const String& GetBundlePath() const { return m_strBundleFolder; }
    uint32_t GetHostFormat() const { return m_uHostFormat; }
    bool IsHostFormat10() const { return m_uHostFormat == FRACTAVO_FORMAT_MAS; }
    /// From a "Lang:" option of the plug-in name.
    checked_value<Language::LanguageIndex> GetLanguageOption() const { return m_languageOption; }
    /// Names the product's settings, as in "com.maker.Product".
    String GetIdentifier() const;
    ThreadController& GetThreadController() { return m_threadController; }

    virtual void GetInfo(FractavoInfoRecord& info) = 0;

    // Format and run state

    virtual void SetFormat(const Format& format) = 0;
    virtual void ReapplyFormat() = 0;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
    virtual void SetRunState(uint32_t thread, const FractavoRunStateRecord& state) = 0;
    virtual void Reset() = 0;
    /// The latency that was last reported for the role.
    virtual uint32_t GetThreadValue(uint32_t thread) const = 0;

    // Audio

    virtual void ProcessEvents(uint32_t /*count*/, const uint32_t* /*events*/, const uint32_t* /*offsets*/) {}
    virtual void PreProcess(uint32_t /*value*/, void* /*block*/) {}
    virtual void Process(const FractavoProcessRecord& block) = 0;
    virtual void PostProcess() {}
    /// How many arrays a block must bring.
    virtual uint32_t GetChannelCount() const = 0;

    // Parameters and items

    virtual uint32_t GetParameterCount() const = 0;
    virtual FractavoStatus EnumerateParameters(std::span<ParameterDescriptor> descriptors) = 0;
    virtual FractavoStatus GetParameter(uint32_t thread, FractavoParameterValue& parameter) = 0;
    virtual FractavoStatus SetParameter(uint32_t thread, const FractavoParameterValue& parameter) = 0;
    /// Tells the host of an edit that it did not make itself. `value` counts for FRACTAVO_EDIT_VALUE only.
    virtual void NotifyParameterChanged(const ElementParam& param, FractavoEditState state, float value) = 0;

    virtual uint32_t GetItemCount() const = 0;
    virtual FractavoStatus GetItemName(FractavoItemNameRecord& item) = 0;
    virtual FractavoStatus GetItemData(FractavoItemDataRecord& item) = 0;

    // State. Each answers false unless the chunk has exactly the size of its contents.

    virtual uint32_t StateSize() = 0;
    virtual bool SaveDefaultState(std::span<uint8_t> chunk) = 0;
    virtual bool SaveState(std::span<uint8_t> chunk) = 0;
    virtual bool LoadState(std::span<const uint8_t> chunk) = 0;
    virtual bool CompareState(std::span<const uint8_t> chunk, bool* pEqual, float tolerance);
    virtual bool ReceiveCustomData(uint32_t /*size*/, const void* /*data*/) { return false; }

    // The editor. While it is closed these do nothing.

    enum class SaveSticky
    {
        No,
        Yes
    };

    virtual void CloseEditor(SaveSticky save) = 0;
    /// The pump. Alone of all operations it is called with no section held.
    virtual void EditorNotify2() = 0;
    virtual void EditorNotify3() = 0;
    virtual void RepaintEditor() = 0;
    virtual bool QueryEditor() = 0;
    virtual UI::NativeView GetEditorView() const = 0;
    virtual void SetEditorOrigin(const UI::Point& origin) = 0;
    virtual void SetEditorSize(const UI::Size& size) = 0;

    // Passed on to the transform

    virtual uint32_t TransformQuery(uint32_t value) = 0;
    virtual void TransformSetValue(float value) = 0;
    virtual void TransformNotify() = 0;
    virtual void TransformExchange(FractavoExchangeRecord& exchange) = 0;
    virtual FractavoStatus CustomMessage(uint32_t thread, const FractavoMessage& message) = 0;

protected:
    explicit PluginCore(const CreateParams& params);

private:
    String m_strPluginName;
    checked_value<Language::LanguageIndex> m_languageOption;
    const PluginDefinition& m_definition;
    String m_strBundleFolder;
    uint32_t m_uHostFormat;
    ThreadController m_threadController{"PluginCore"};
};
