#pragma once

#include <string>
#include <vector>

namespace app::report {

/// One line (or set of points) of a chart.
struct ChartSeries {
    std::string name;
    std::string color; ///< any SVG colour, as "#2b7bb9"
    std::vector<double> x;
    std::vector<double> y; ///< as many as x
};

/// What a chart shows and how.
struct ChartLook {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    bool logY = false;   ///< a log scale for values that grow by orders (balances); values below 1 sit at 1
    bool points = false; ///< dots only, no lines (events, not a course)
    int width = 820;
    int height = 300;
};

/// A self-contained inline <svg> element: axes with rounded ticks, the series and a legend.
std::string LineChart(const ChartLook& look, const std::vector<ChartSeries>& series);

/// One row of a range chart: a band to hit and the spread of what was measured.
struct RangeRow {
    std::string name;
    double bandLow = 0.0;
    double bandHigh = 0.0;
    bool hasBand = false;
    double low = 0.0;    ///< the smallest measured
    double lowerQuartile = 0.0;
    double median = 0.0;
    double upperQuartile = 0.0;
    double high = 0.0;   ///< the largest measured
    bool measured = false;
};

/// Horizontal rows on one axis: each row's band as a pale bar, its spread as a whisker with the
/// quartiles as a box and the median as a dot, red where the median misses the band.
std::string RangeChart(const std::string& title, const std::string& xLabel, const std::vector<RangeRow>& rows);

/// Nice tick values covering [low, high]: about `count` steps of 1, 2 or 5 times a power of ten.
std::vector<double> NiceTicks(double low, double high, int count);

} // namespace app::report
