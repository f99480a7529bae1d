/*
 * Numbers the items of all elements in one running sequence for the host, and hands queries and
 * messages on to the transform. The item calls first let FindItem turn the host's index into an
 * element and a place within it, so the order of GetElements fixes the numbering.
 */
#include "DSP/Element/Element.h"
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Plugin.h"
#include "plugin/TransformBase.h"

uint32_t Plugin::GetItemCount() const
{
    uint32_t count = 0;
    for (const DSP::Element* pElement : GetElements())
        count += pElement->GetNumItems();
    return count;
}

// Subtracts the count of each element passed. With counts 3, 0 and 2, index 3 becomes 0 after the
// first element, passes the empty one unchanged, and ends as element 2, item 0. An index of 5 or
// more leaves both results invalid.
void Plugin::FindItem(uint32_t flatIndex, checked_uint* pElementIndex, checked_uint* pItemIndex) const
{
    pElementIndex->Invalidate();
    pItemIndex->Invalidate();

    const auto elements = GetElements();
    for (uint32_t elementIndex = 0; elementIndex < elements.size(); ++elementIndex)
    {
        const uint32_t count = elements[elementIndex]->GetNumItems();
        if (flatIndex < count)
        {
            *pElementIndex = elementIndex;
            *pItemIndex = flatIndex;
            return;
        }
        flatIndex -= count;
    }
}

FractavoStatus Plugin::GetItemName(FractavoItemNameRecord& item)
{
    checked_uint element, index;
    FindItem(item.index, &element, &index);
    // Both results are set together, so checking the element covers the item index too.
    if (!element.IsValid())
        return FRACTAVO_OUT_OF_RANGE;
    GetElements()[element.Value()]->GetItemName(index.Value(), sizeof item.name, item.name);
    return FRACTAVO_OK;
}

FractavoStatus Plugin::GetItemData(FractavoItemDataRecord& item)
{
    checked_uint element, index;
    FindItem(item.index, &element, &index);
    if (!element.IsValid())
        return FRACTAVO_OUT_OF_RANGE;
    item.values = GetElements()[element.Value()]->GetItemData(index.Value(), &item.count);
    return FRACTAVO_OK;
}

uint32_t Plugin::TransformQuery(uint32_t value)
{
    return m_pTransform->Query(value);
}

void Plugin::TransformSetValue(float value)
{
    m_pTransform->SetValue(value);
}

void Plugin::TransformNotify()
{
    m_pTransform->Notify();
}

void Plugin::TransformExchange(FractavoExchangeRecord& exchange)
{
    // Any nonzero flag goes in as true, and what the transform leaves in the local is written back
    // after the call.
    bool flag = exchange.flag != 0;
    exchange.result = m_pTransform->Exchange(exchange.a, exchange.b, exchange.c, exchange.pointer, &exchange.value,
                                             &flag, exchange.data);
    exchange.flag = flag;
}

FractavoStatus Plugin::CustomMessage(uint32_t thread, const FractavoMessage& message)
{
    const auto [selector, size, data] = message;
    // This selector counts as handled at once and reaches neither the transform nor the window.
    const bool isOurOwnComingBack = selector == FRACTAVO_SELECTOR_LIST_SELECT;
    if (isOurOwnComingBack || m_pTransform->CustomMessage(thread, selector, size, data))
        return FRACTAVO_OK;
    // The transform has the first say. The window is asked only on the UI role; elsewhere an
    // unclaimed message ends as out of range.
    UI::MainPluginWindow* pWindow = thread == FRACTAVO_THREAD_UI ? GetMainWindow() : nullptr;
    if (pWindow && pWindow->HandleCustomMessage(selector, size, data))
        return FRACTAVO_OK;
    return FRACTAVO_OUT_OF_RANGE;
}
