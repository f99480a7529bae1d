#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Util
{

/// Writes "%XX" for every byte but the ASCII letters and digits, "-._~" and those in `alsoKept`.
std::string PercentEncode(std::string_view bytes, std::string_view alsoKept = {});

/// No result if a '%' is not followed by two hexadecimal digits.
std::optional<std::string> PercentDecode(std::string_view text);

} // namespace Util
