// The C face of the LV2 plug-in and of its editor.

#include "lv2/Effect.h"

#include <lv2/core/lv2_util.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <bit>
#include <cstdio>
#include <exception>
#include <string_view>

namespace Host::LV2
{
namespace
{

// The host's opaque handle is the Effect made in Instantiate. The editor's handle is the same
// pointer, so the callbacks of both descriptors can use this.
Effect& EffectOf(void* handle)
{
    return *static_cast<Effect*>(handle);
}

/// No exception may reach the host; LV2 has no way to give a reason, so it goes to the terminal.
template <typename Result, typename Work>
Result OrElse(Result failure, Work work) noexcept
{
    try
    {
        return work();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "Fractavo: %s\n", error.what());
        // Each caller picks the value that its callback's host understands: null for a handle, an
        // error status for state, 0 where the host should simply carry on.
        return failure;
    }
}

LV2_Handle Instantiate(const LV2_Descriptor*, double sampleRate, const char* bundle, const LV2_Feature* const* features)
{
    const auto* pMap = static_cast<const LV2_URID_Map*>(lv2_features_data(features, LV2_URID__map));
    // The data is null if the host does not offer the feature. Effect maps its URIs in its
    // constructor, so it cannot be made without this.
    if (!pMap)
        return nullptr;
    // Loading the core and creating its instance may both throw; new then frees the memory, and
    // the host gets null.
    return OrElse<LV2_Handle>(nullptr, [&] { return new Effect(bundle, sampleRate, *pMap); });
}

constexpr LV2_State_Interface kStateInterface{
    .save =
        [](LV2_Handle effect, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t,
           const LV2_Feature* const*) {
            return OrElse(LV2_STATE_ERR_UNKNOWN, [&] { return EffectOf(effect).Save(store, handle); });
        },
    .restore =
        [](LV2_Handle effect, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, uint32_t,
           const LV2_Feature* const*) {
            return OrElse(LV2_STATE_ERR_UNKNOWN, [&] { return EffectOf(effect).Restore(retrieve, handle); });
        },
};

// The host must connect the event and audio ports before run, which reads them unchecked; only the
// Notify port may be left null.
constexpr LV2_Descriptor kEffectDescriptor{
    .URI = "urn:qvortex:fractavo",
    .instantiate = Instantiate,
    .connect_port = [](LV2_Handle effect, uint32_t port,
                       void* pBuffer) { EffectOf(effect).Connect(Effect::Port{port}, pBuffer); },
    .activate = [](LV2_Handle effect) { EffectOf(effect).GetInstance().Start(); },
    .run = [](LV2_Handle effect, uint32_t frames) { EffectOf(effect).Run(frames); },
    .deactivate = [](LV2_Handle effect) { EffectOf(effect).GetInstance().Stop(); },
    .cleanup = [](LV2_Handle effect) { delete &EffectOf(effect); },
    .extension_data = [](const char* uri) -> const void* {
        // Compared as text, since the host's string need not be the same pointer as ours.
        return std::string_view(uri) == LV2_STATE__interface ? &kStateInterface : nullptr;
    },
};

// The editor lives in the core, so its handle is the effect's own.
LV2UI_Handle OpenEditor(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function, LV2UI_Controller,
                        LV2UI_Widget* pWidget, const LV2_Feature* const* features)
{
    // Instance access hands over the effect's own pointer, so it only works with editor and effect
    // in one process. Without it, or without a window to open in, the editor is refused.
    auto* pEffect = static_cast<Effect*>(lv2_features_data(features, LV2_INSTANCE_ACCESS_URI));
    const auto parent = reinterpret_cast<uintptr_t>(lv2_features_data(features, LV2_UI__parent));
    if (!pEffect || !parent)
        return nullptr;

    return OrElse<LV2UI_Handle>(nullptr, [&]() -> LV2UI_Handle {
        // Describe may throw, so it comes before the editor is opened: there is then nothing to
        // close again.
        const FractavoDescription description = pEffect->GetCore().Describe();
        const uintptr_t view = pEffect->GetInstance().OpenEditor(parent);
        if (!view)
            return nullptr;

        *pWidget = std::bit_cast<LV2UI_Widget>(view);
        // Resizing is optional: a host without it still gets the editor, but is not told its size.
        if (const auto* pResize = static_cast<const LV2UI_Resize*>(lv2_features_data(features, LV2_UI__resize)))
        {
            pResize->ui_resize(pResize->handle, static_cast<int>(description.editorWidth),
                               static_cast<int>(description.editorHeight));
        }
        return pEffect;
    });
}

constexpr LV2UI_Idle_Interface kIdleInterface{
    .idle =
        [](LV2UI_Handle effect) {
            // Events are handled first, so that a change they make to the state is there when it
            // is looked at. The answer stays 0 even if that look fails, as any other value would
            // tell the host that the editor has closed.
            EffectOf(effect).GetInstance().Pump();
            return OrElse(0, [&] {
                EffectOf(effect).WatchState(StateWatch::When::Due);
                return 0;
            });
        },
};

constexpr LV2UI_Descriptor kEditorDescriptor{
    .URI = "urn:qvortex:fractavo#editor",
    .instantiate = OpenEditor,
    .cleanup =
        [](LV2UI_Handle effect) {
            // Only the editor goes here. The effect plays on and is deleted by its own cleanup, so
            // it can still be asked for its state below.
            EffectOf(effect).GetInstance().CloseEditor();
            OrElse(0, [&] {
                // No idle call follows once the editor is closed, so this is the last look at what
                // was changed in it.
                EffectOf(effect).WatchState(StateWatch::When::Now);
                return 0;
            });
        },
    .port_event = nullptr,
    .extension_data = [](const char* uri) -> const void* {
        return std::string_view(uri) == LV2_UI__idleInterface ? &kIdleInterface : nullptr;
    },
};

} // namespace
} // namespace Host::LV2

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    // Hosts count up from 0 until they get null, so index 1 ends the list.
    return index == 0 ? &Host::LV2::kEffectDescriptor : nullptr;
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    return index == 0 ? &Host::LV2::kEditorDescriptor : nullptr;
}
