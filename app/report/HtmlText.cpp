/*
 * Prints numbers with a fixed count of decimals, cut at 47 characters.
 */
#include "app/report/HtmlText.h"

#include <cstdio>

namespace app::report {

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace app::report
