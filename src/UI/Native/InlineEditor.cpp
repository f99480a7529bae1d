#include "UI/Native/InlineEditor.h"

#include "UI/Native/PlatformSupportFactory.h"

namespace UI::Native
{

String InlineEditorParams::WithoutForbidden(const String& strText) const
{
    std::string text(strText.View());
    std::erase_if(text, [&](char byte) { return forbiddenCharacters.find(byte) != std::string::npos; });
    return String(std::move(text));
}

bool RunInlineEditor(Frame* pFrame, String& strText, const InlineEditorParams& params)
{
    const std::optional<String> result = PlatformSupportFactory::GetInstance().RunInlineEditor(pFrame, strText, params);
    if (!result)
        return false;

    // A text that the user left alone is not ours to change.
    if (*result != strText)
        strText = params.WithoutForbidden(*result);
    return true;
}

} // namespace UI::Native
