#include "Util/Text/PlatformString.h"

#include "Util/Text/Unicode.h"

namespace Util
{

String StringFromPlatformText(std::string_view text)
{
    constexpr std::size_t kMaxUnits = 1000000;

    const auto characters = Unicode::DecodeUTF8(text);
    if (text.empty() || !characters || Unicode::EncodeUTF16(*characters).size() > kMaxUnits)
        return {};
    return String(text.substr(0, text.find('\0')));
}

std::string ToPlatformText(const String& text)
{
    return text.IsValidUTF8() ? text.GetCString() : "";
}

} // namespace Util
