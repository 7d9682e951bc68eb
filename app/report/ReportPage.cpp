/*
 * Wraps report content in a complete HTML page and hands out line colours for its charts.
 */
#include "app/report/ReportPage.h"

#include "app/report/HtmlText.h"

#include <array>

namespace app::report {

// Only `title` is escaped; `body` goes in as markup, so callers must escape the text they put
// there. The row classes `in`, `late` and `early` colour table rows.
std::string ReportPage(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeHtml(title) +
           "</title>\n<style>\n"
           "body{font-family:sans-serif;margin:24px;color:#222;max-width:1000px}\n"
           "table{border-collapse:collapse;margin:12px 0}\n"
           "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}\n"
           "td:first-child,th:first-child{text-align:left}\n"
           "tr.late td,tr.early td{background:#fbe3e0}\n"
           "tr.in td{background:#e8f5e8}\n"
           "svg{display:block;margin:12px 0}\n"
           "</style>\n</head>\n<body>\n<h1>" +
           EscapeHtml(title) + "</h1>\n" + body + "</body>\n</html>\n";
}

const char* SeriesColor(size_t index) {
    static constexpr std::array<const char*, 12> Colors{"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
                                                        "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#ad494a"};
    // Wraps round, so index 12 gets the colour of index 0 again.
    return Colors[index % Colors.size()];
}

} // namespace app::report
