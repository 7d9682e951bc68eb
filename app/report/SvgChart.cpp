/*
 * Draws line charts and range charts as SVG text. An Axis turns data values into pixels; LineChart
 * first lets Extent set the bounds of both axes, then has Grid draw ticks from NiceTicks, and adds
 * the series last so that they lie on top. RangeChart scales one axis to its rows and gives each
 * row a fixed height. Text and Line return finished elements, while Open only starts the `svg`
 * element, which each chart function must close itself.
 */
#include "app/report/SvgChart.h"

#include "app/report/HtmlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace app::report {
namespace {

constexpr double Left = 70.0;
constexpr double Right = 170.0; // the legend's column
constexpr double Top = 44.0;
constexpr double Bottom = 44.0;

// Picks a short form by size: 1234567 becomes 1.23e+06, 250 stays 250 and 0.25 stays 0.25.
std::string Number(double value) {
    char text[32];
    const double size = std::abs(value);
    if (size >= 1e6) {
        std::snprintf(text, sizeof text, "%.3g", value);
    } else if (size >= 100.0 || value == std::floor(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.2g", value);
    }
    return text;
}

// Maps data to the plot area; a log axis works on log10 of values clamped to at least 1.
struct Axis {
    double low = 0.0;
    double high = 1.0;
    double from = 0.0; // pixels at `low`
    double to = 1.0;   // pixels at `high`
    bool log = false;

    double Value(double v) const { return log ? std::log10(std::max(v, 1.0)) : v; }
    double operator()(double v) const {
        const double span = high - low;
        // The span test avoids a division by zero. With `low` 0, `high` 10, `from` 70 and `to`
        // 570, the value 5 lands on 320. `from` may exceed `to`, which turns the axis round.
        return from + (Value(v) - low) / (span > 0.0 ? span : 1.0) * (to - from);
    }
};

// Finds the bounds in axis units, so on a log axis they are exponents. LineChart passes the axis's
// own `low` and `high` as the results; this works because Value reads only `log`.
void Extent(const std::vector<ChartSeries>& series, bool ofX, const Axis& axis, double& low, double& high) {
    low = std::numeric_limits<double>::max();
    high = std::numeric_limits<double>::lowest();
    for (const ChartSeries& line : series) {
        for (double v : ofX ? line.x : line.y) {
            low = std::min(low, axis.Value(v));
            high = std::max(high, axis.Value(v));
        }
    }
    if (low > high) {
        low = 0.0;
        high = 1.0;
    }
    // A linear y axis is stretched to include zero; x axes and log axes keep the data's own lower
    // bound.
    if (!ofX && !axis.log) low = std::min(low, 0.0);
    // Gives flat data a range: a lone value of 5 on x becomes 5 to 6.
    if (high - low < 1e-9) high = low + 1.0;
}

// `text` is escaped here and added outside the fixed buffer, so its length does not matter.
// `extra` goes into the tag unescaped and must bring its own leading space.
std::string Text(double x, double y, const std::string& text, const char* anchor, const char* extra = "") {
    char head[160];
    std::snprintf(head, sizeof head, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\"%s>", x, y, anchor, extra);
    return head + EscapeHtml(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* style) {
    char text[200];
    std::snprintf(text, sizeof text, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" %s/>\n", x1, y1, x2, y2,
                  style);
    return text;
}

std::string Open(int width, int height, const std::string& title) {
    char head[200];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n",
                  width, height, width, height);
    return head + std::string("<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n") +
           Text(Left, 20.0, title, "start", " font-size=\"15\" font-weight=\"bold\"");
}

// Grid lines and labels of both axes.
std::string Grid(const Axis& x, const Axis& y, const ChartLook& look) {
    std::string svg;
    for (double tick : NiceTicks(x.low, x.high, 8)) {
        svg += Line(x(tick), y.from, x(tick), y.to, "stroke=\"#e4e4e4\"");
        svg += Text(x(tick), y.from + 16.0, Number(tick), "middle");
    }
    const std::vector<double> yTicks = y.log ? NiceTicks(std::floor(y.low), std::ceil(y.high), 6) : NiceTicks(y.low, y.high, 6);
    for (double tick : yTicks) {
        // Keeps whole powers of ten only. Exponents 0 to 2 give ticks at 0, 0.5, 1, 1.5 and 2, of
        // which 0, 1 and 2 stay and are labelled 1, 10 and 100.
        if (y.log && tick != std::floor(tick)) continue;
        const double value = y.log ? std::pow(10.0, tick) : tick;
        svg += Line(x.from, y(value), x.to, y(value), "stroke=\"#e4e4e4\"");
        svg += Text(x.from - 6.0, y(value) + 4.0, Number(value), "end");
    }
    svg += Line(x.from, y.from, x.to, y.from, "stroke=\"#555\"");
    svg += Line(x.from, y.from, x.from, y.to, "stroke=\"#555\"");
    svg += Text((x.from + x.to) * 0.5, y.from + 34.0, look.xLabel, "middle");
    char rotate[96];
    std::snprintf(rotate, sizeof rotate, " transform=\"rotate(-90 16 %.1f)\"", (y.from + y.to) * 0.5);
    svg += Text(16.0, (y.from + y.to) * 0.5, look.yLabel, "middle", rotate);
    return svg;
}

} // namespace

// The step is the smallest of 1, 2, 5 or 10 times a power of ten that is no smaller than the even
// share of the range. For 0 to 100 and `count` 8 the share is 12.5, so the step is 20 and six
// ticks result.
std::vector<double> NiceTicks(double low, double high, int count) {
    std::vector<double> ticks;
    if (!(high > low) || count < 1) return {low};
    const double rough = (high - low) / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    // The small tolerances keep ticks that rounding would push just past either end, and a tick
    // that is nearly zero becomes exactly zero, so its label reads 0.
    for (double tick = std::ceil(low / step - 1e-9) * step; tick <= high + step * 1e-9; tick += step)
        ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    return ticks;
}

std::string LineChart(const ChartLook& look, const std::vector<ChartSeries>& series) {
    std::string svg = Open(look.width, look.height, look.title);
    Axis x{0.0, 1.0, Left, look.width - Right, false};
    // SVG counts y downwards, so `from` is the bottom edge and `to` the top.
    Axis y{0.0, 1.0, look.height - Bottom, Top, look.logY};
    Extent(series, true, x, x.low, x.high);
    Extent(series, false, y, y.low, y.high);
    svg += Grid(x, y, look);
    double legendY = Top + 6.0;
    for (const ChartSeries& line : series) {
        const size_t count = std::min(line.x.size(), line.y.size());
        if (look.points) {
            for (size_t i = 0; i < count; ++i) {
                char dot[160];
                std::snprintf(dot, sizeof dot, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.6\" fill=\"%s\" fill-opacity=\"0.75\"/>\n",
                              x(line.x[i]), y(line.y[i]), EscapeHtml(line.color).c_str());
                svg += dot;
            }
        } else if (count > 0) {
            svg += "<polyline fill=\"none\" stroke-width=\"1.8\" stroke=\"" + EscapeHtml(line.color) + "\" points=\"";
            for (size_t i = 0; i < count; ++i) {
                char point[48];
                std::snprintf(point, sizeof point, "%.1f,%.1f ", x(line.x[i]), y(line.y[i]));
                svg += point;
            }
            svg += "\"/>\n";
        }
        svg += "<rect x=\"" + Number(look.width - Right + 14.0) + "\" y=\"" + Number(legendY - 9.0) +
               "\" width=\"12\" height=\"12\" fill=\"" + EscapeHtml(line.color) + "\"/>\n";
        svg += Text(look.width - Right + 32.0, legendY + 1.0, line.name, "start");
        legendY += 18.0;
    }
    if (series.empty()) svg += Text((x.from + x.to) * 0.5, (y.from + y.to) * 0.5, "nothing to show", "middle");
    return svg + "</svg>\n";
}

std::string RangeChart(const std::string& title, const std::string& xLabel, const std::vector<RangeRow>& rows) {
    constexpr double RowHeight = 22.0;
    constexpr double NameColumn = 190.0;
    const int width = 900;
    // An empty chart keeps the height of one row; three rows give 44 + 44 + 66 = 154.
    const int height = static_cast<int>(Top + Bottom + RowHeight * std::max<size_t>(rows.size(), 1));
    std::string svg = Open(width, height, title);
    // Starts at 1 so the axis has a length even with no rows; a band or measurement that a row
    // lacks counts as 0.
    double high = 1.0;
    for (const RangeRow& row : rows) {
        high = std::max({high, row.hasBand ? row.bandHigh : 0.0, row.measured ? row.high : 0.0});
    }
    const Axis x{0.0, high * 1.05, NameColumn, width - 30.0, false};
    const Axis y{0.0, 1.0, height - Bottom, Top, false};
    for (double tick : NiceTicks(x.low, x.high, 8)) {
        svg += Line(x(tick), y.from, x(tick), y.to, "stroke=\"#e4e4e4\"");
        svg += Text(x(tick), y.from + 16.0, Number(tick), "middle");
    }
    svg += Text((x.from + x.to) * 0.5, y.from + 34.0, xLabel, "middle");
    for (size_t i = 0; i < rows.size(); ++i) {
        const RangeRow& row = rows[i];
        const double middle = Top + RowHeight * (static_cast<double>(i) + 0.5);
        svg += Text(NameColumn - 8.0, middle + 4.0, row.name, "end");
        char shape[320];
        if (row.hasBand) {
            std::snprintf(shape, sizeof shape,
                          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#cfe9cf\"/>\n", x(row.bandLow),
                          middle - RowHeight * 0.4, std::max(x(row.bandHigh) - x(row.bandLow), 1.5), RowHeight * 0.8);
            svg += shape;
        }
        // The band is already drawn, so a row not reached still shows its target.
        if (!row.measured) {
            svg += Text(x.from + 6.0, middle + 4.0, "not reached", "start", " fill=\"#b00\"");
            continue;
        }
        // Both band ends count as inside, and a row without a band is drawn in the normal colour.
        const bool inBand = !row.hasBand || (row.median >= row.bandLow && row.median <= row.bandHigh);
        const char* colour = inBand ? "#1f5f9f" : "#c0392b";
        svg += Line(x(row.low), middle, x(row.high), middle, "stroke=\"#333\"");
        // SVG paints in order: the white box covers the range line, and the median dot lies on the
        // box.
        std::snprintf(shape, sizeof shape,
                      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#fff\" stroke=\"#333\"/>\n"
                      "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\"/>\n",
                      x(row.lowerQuartile), middle - 5.0, std::max(x(row.upperQuartile) - x(row.lowerQuartile), 1.0), 10.0,
                      x(row.median), middle, colour);
        svg += shape;
    }
    return svg + "</svg>\n";
}

} // namespace app::report
