/*
 * Brings an instance up and takes it down, both under the UI thread's section. The constructor
 * loads the resources, makes the transform, and only then measures latency, numbers the parameters
 * and restores the sticky ones; the idle timer comes last. GetDSPSet and GetElements go through
 * the transform on each call, so whatever needs the elements must run after it is made and before
 * it is destroyed.
 */
#include "DSP/Element/Element.h"
#include "UI/Native/SimpleTimer.h"
#include "plugin/Bundle.h"
#include "plugin/Editor/PluginUICodeToken.h"
#include "plugin/Instance/ScopedValue.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"
#include "plugin/PluginFactory.h"
#include "plugin/TransformBase.h"

#include <algorithm>

namespace
{

// Unlike a member function, this has an address that a record can carry.
bool CreateEditorOf(Plugin* pPlugin, const Plugin::EditorParams& params)
{
    return pPlugin->CreateEditor(params);
}

} // namespace

Plugin::Plugin(const CreateParams& params)
    : PluginCore(params),
      m_settings(GetIdentifier()),
      m_format{.sampleRate = params.sampleRate, .channelLayout = params.channelLayout}
{
    // Another instance's pump may tick our idle timer as soon as it exists.
    const Util::ScopedLock lock(GetThreadController().Section(FRACTAVO_THREAD_UI));
    // Declared after the lock, so it is destroyed first: the flag falls while the section is still
    // held, also when a step below throws.
    const ScopedValue reconfiguring(m_bReconfiguring, true);

    ClearBlockSizeLog();
    LoadBundleResources(Util::Dir(params.bundleFolder));
    const AllocationTrace::Recording recording(m_allocationTrace, params.traceAllocations);

    m_latency.ReadSettings();
    m_pTransform = PluginFactoryRegistry::Find(GetPluginName())->CreateTransform(*this);
    UpdateLatency(FRACTAVO_THREAD_UI, Report::No);
    UpdateLatency(FRACTAVO_THREAD_AUDIO, Report::No);

    BuildFlatIds();
    // One element of variable size is enough to leave the fixed size invalid, and StateSize then
    // measures afresh on each call.
    if (std::ranges::none_of(GetElements(), &DSP::Element::HasVariableStateSize))
        m_fixedStateSize = StateSize();
    RestoreStickyParameters();

    // An interval of zero means no idle timer at all.
    if (const uint32_t interval = GetDefinition().GetIdleInterval(); interval > 0)
        m_pIdleTimer = std::make_unique<UI::SimpleTimer>(OnIdleTimer, this, interval, Util::LockMode::Try,
                                                         m_editor.GetUICodeToken());
}

Plugin::~Plugin()
{
    // Under the section, no timer is in the middle of a tick on another thread.
    const Util::ScopedLock lock(GetThreadController().Section(FRACTAVO_THREAD_UI));
    m_editor.Detach();
    m_pIdleTimer.reset();

    // The elements are still there, because members such as the transform are destroyed only after
    // this body ends.
    SaveStickyParameters();
    m_editor.DeleteWindows();
}

void Plugin::GetInfo(FractavoInfoRecord& info)
{
    *info.interfaceVersion = FRACTAVO_INTERFACE_VERSION;
    *info.traceWords = m_allocationTrace.Fetch(info.traceBuffer);
    // The record carries a plain function pointer, which must be cast back to its real type before
    // it is called.
    info.createFunction = reinterpret_cast<void (*)()>(&Plugin::Create);
    info.createEditorFunction = reinterpret_cast<void (*)()>(&CreateEditorOf);
}

DSP::PluginCoreDSPSet* Plugin::GetDSPSet() const
{
    return m_pTransform->GetDSPSet();
}

std::span<DSP::Element* const> Plugin::GetElements() const
{
    return GetDSPSet()->GetElements();
}
