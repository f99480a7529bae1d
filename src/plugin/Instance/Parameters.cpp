/*
 * Serves the host's reads and writes of parameters by flat id, and carries changes from the
 * plugin's side back to the host. Reads and writes resolve the id to an element's parameter and
 * convert between the host's float and the parameter's word, on the side that belongs to the
 * calling role. NotifyParameterChanged goes the other way, from the parameter to its id.
 */
#include "DSP/Element/Element.h"
#include "Util/System/ScopedProcessingGuard.h"
#include "Util/System/Thread.h"
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Instance/ScopedValue.h"
#include "plugin/Parameters/ParameterDescriptors.h"
#include "plugin/Parameters/StickyParameters.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDefinition.h"
#include "plugin/TransformBase.h"

#include <algorithm>
#include <optional>

namespace
{

using AudioThreadMark = std::optional<ScopedValue<uint64_t>>;

// During an access from the audio role, elements must find that they are on the audio thread.
AudioThreadMark MarkIfAudioRole(std::atomic<uint64_t>& audioThread, uint32_t thread)
{
    if (thread != FRACTAVO_THREAD_AUDIO)
        return std::nullopt;
    // Built in place because a ScopedValue cannot be copied. The caller must keep the result in a
    // named local for the whole access, as its destruction sets the atomic back to zero.
    return AudioThreadMark(std::in_place, audioThread, Util::GetCurrentThreadId());
}

} // namespace

FractavoStatus Plugin::EnumerateParameters(std::span<ParameterDescriptor> descriptors)
{
    for (uint32_t id = 0; id < m_flatParams.Count(); ++id)
    {
        // A short span is filled to its end before the refusal: with 10 parameters and room for 8,
        // ids 0 to 7 are written and id 8 ends the call.
        if (id == descriptors.size())
            return FRACTAVO_OUT_OF_RANGE;
        DescribeParameter(Resolve(id), GetDefinition().GetStringTable().get(), descriptors[id]);
    }
    return FRACTAVO_OK;
}

FractavoStatus Plugin::GetParameter(uint32_t thread, FractavoParameterValue& parameter)
{
    if (parameter.id >= m_flatParams.Count())
        return FRACTAVO_OUT_OF_RANGE;

    const AudioThreadMark mark = MarkIfAudioRole(m_audioThread, thread);
    const ElementParam param = Resolve(parameter.id);
    parameter.value = param.ToHost(param.GetWord(DSP::ParamSide{thread}));
    return FRACTAVO_OK;
}

FractavoStatus Plugin::SetParameter(uint32_t thread, const FractavoParameterValue& parameter)
{
    if (parameter.id >= m_flatParams.Count())
        return FRACTAVO_OUT_OF_RANGE;

    const AudioThreadMark mark = MarkIfAudioRole(m_audioThread, thread);
    const Util::ScopedProcessingGuard guard;
    const DSP::ParamSide side{thread};
    if (side == DSP::ParamSide::UI)
        m_bLoadingState = false;

    const ElementParam param = Resolve(parameter.id);
    const ElementParam::Word word = param.FromHost(parameter.value);
    // Setting an equal value neither writes nor asks for a refresh. Floats compare by value, so a
    // NaN counts as a change each time.
    if (!param.AreEqual(param.GetWord(side), word))
    {
        param.SetWord(side, word);
        if (side == DSP::ParamSide::UI)
            ScheduleEditorRefresh();
        else
            m_bHostParameterChangePending = true;
    }
    // Runs for an unchanged value too.
    FlushPendingLatency(thread);
    return FRACTAVO_OK;
}

void Plugin::NotifyParameterChanged(const ElementParam& param, FractavoEditState state, float value)
{
    // Without a main window the host is not told either.
    UI::MainPluginWindow* pWindow = GetMainWindow();
    if (!pWindow)
        return;
    if (state == FRACTAVO_EDIT_VALUE || state == FRACTAVO_EDIT_OTHER)
        pWindow->OnParameterNotified(param, state, value);

    // Such a parameter has no flat id, so the id 0 sent here names nothing.
    if (param.type == ElementParam::Type::Unregistered)
    {
        HostParameterChanged(FRACTAVO_THREAD_UI, FRACTAVO_EDIT_OTHER, 0, 0.0f);
        return;
    }

    const checked_uint flatId = m_flatParams.IdOf(param, GetElements());
    if (!flatId.IsValid())
        return;
    // States above FRACTAVO_EDIT_END are capped to it, and the value travels only with
    // FRACTAVO_EDIT_VALUE.
    HostParameterChanged(FRACTAVO_THREAD_UI, std::min(state, FRACTAVO_EDIT_END), flatId.Value(),
                         state == FRACTAVO_EDIT_VALUE ? value : 0.0f);
}

void Plugin::SaveStickyParameters()
{
    StickyParameters(GetElements(), m_settings).Save();
}

void Plugin::RestoreStickyParameters()
{
    StickyParameters(GetElements(), m_settings).Restore();
}
