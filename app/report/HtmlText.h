#pragma once

#include <string>
#include <string_view>

namespace app::report {

/// `text` with &, <, >, " and ' written as entities, safe inside HTML text and attribute values.
inline std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

/// A number with `decimals` places, as the report prints figures.
std::string Fixed(double value, int decimals);

} // namespace app::report
