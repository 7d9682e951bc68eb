#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` safe to print on one line of a terminal: control characters (C0, DEL and the C1 range
/// written as UTF-8) become escapes, `\n`, `\r`, `\t` or `\xHH` (`\u00HH` for C1), so stored or
/// outside text can neither start a line of its own nor send a terminal an escape sequence.
/// Every other byte is kept as it is.
std::string PrintableText(std::string_view text);

} // namespace engine
