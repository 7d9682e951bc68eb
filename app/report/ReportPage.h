#pragma once

#include <string>

namespace app::report {

/// The frame of a self-contained report page: a title, a short style sheet and `body`; nothing
/// is fetched from anywhere when it is opened.
std::string ReportPage(const std::string& title, const std::string& body);

/// A palette of distinguishable line colours, taken in turn.
const char* SeriesColor(size_t index);

} // namespace app::report
