/*
 * Moves the instance's state between its elements and the host's chunks. The byte layout is left
 * to a StateChunk made for each call over the current elements; the code here adds the size check,
 * the transform's hooks and the news to the editor.
 */
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Instance/ScopedValue.h"
#include "plugin/Parameters/StateChunk.h"
#include "plugin/Plugin.h"
#include "plugin/TransformBase.h"

uint32_t Plugin::StateSize()
{
    if (m_fixedStateSize.IsValid())
        return m_fixedStateSize.Value();
    // Comes before the measuring, so that blob sizes are read after the transform has prepared. A
    // fixed size skips both steps.
    m_pTransform->PrepareState();
    return StateChunk(GetElements()).GetSize();
}

bool Plugin::SaveDefaultState(std::span<uint8_t> chunk)
{
    return StateChunk(GetElements()).WriteDefaults(chunk);
}

bool Plugin::SaveState(std::span<uint8_t> chunk)
{
    // Runs before Write, which thus picks up whatever the hook changes in the elements.
    m_pTransform->BeforeSaveState(static_cast<uint32_t>(chunk.size()), chunk.data());
    return StateChunk(GetElements()).Write(chunk);
}

bool Plugin::LoadState(std::span<const uint8_t> chunk)
{
    // A value that the host automated on the audio side must not look unchanged to the load.
    GetDSPSet()->SyncParamsToUI();
    const bool loaded = ReadStateChunk(chunk);

    // The hook, the refresh and the window's notice follow a failed load as well.
    m_pTransform->AfterLoadState();
    ScheduleEditorRefresh();
    if (UI::MainPluginWindow* pWindow = GetMainWindow())
        pWindow->OnStateLoaded();
    return loaded;
}

bool Plugin::ReadStateChunk(std::span<const uint8_t> chunk)
{
    if (!FitsFixedStateSize(chunk))
        return false;

    // Stays up while the listener below notifies, and falls on every way out.
    const ScopedValue loading(m_bLoadingState, true);
    return StateChunk(GetElements()).Read(chunk, [this](const ElementParam& param, float value) {
        NotifyParameterChanged(param, FRACTAVO_EDIT_VALUE, value);
    });
}

bool Plugin::CompareState(std::span<const uint8_t> chunk, bool* pEqual, float tolerance)
{
    *pEqual = true;
    return FitsFixedStateSize(chunk) && StateChunk(GetElements()).Compare(chunk, tolerance, *pEqual);
}

bool Plugin::GetElementStateBlob(std::span<const uint8_t> chunk, uint32_t elementIndex, std::vector<uint8_t>* pBlob)
{
    return FitsFixedStateSize(chunk) && StateChunk(GetElements()).ExtractBlob(chunk, elementIndex, *pBlob);
}

bool Plugin::FitsFixedStateSize(std::span<const uint8_t> chunk) const
{
    // Without a fixed size any length passes here, and StateChunk judges the layout.
    return !m_fixedStateSize.IsValid() || m_fixedStateSize.Value() == chunk.size();
}

bool Plugin::ReceiveCustomData(uint32_t size, const void* data)
{
    return m_pTransform->ReceiveCustomData(size, data);
}
