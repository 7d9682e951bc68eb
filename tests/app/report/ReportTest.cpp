// The balancing report's tables and pages.

#include "app/report/BalanceReport.h"
#include "app/report/RecordCsv.h"
#include "app/report/SeedSummary.h"
#include "app/report/SimReport.h"
#include "app/report/SvgChart.h"
#include "game/world/ContentFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using app::report::SimRun;

// A missing file reads as an empty text, so a check that something is absent proves little until
// another check has found something present.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A short run: three minutes, two purchases, a level and a wall.
SimRun SmallRun(uint64_t seed, double wallMinute) {
    SimRun run;
    run.seed = seed;
    run.strategy = "cheapest";
    run.playedMinutes = 3.0;
    // Both ends are included, so three minutes give four rows, 0 to 3, with 0, 100, 200 and 300 of
    // the soft currency.
    for (int32_t minute = 0; minute <= 3; ++minute) {
        game::TimelineRow row;
        row.minute = minute;
        row.accountLevel = minute;
        row.balances[static_cast<size_t>(game::CurrencyEnum::Soft)] = 100u * static_cast<uint64_t>(minute);
        row.levels.fill(1);
        row.income[0] = 100;
        run.record.timeline.push_back(row);
    }
    // Milestones are recorded in seconds while the bands are in minutes, so a wall at minute 2.5
    // is stored as 150.
    run.record.milestones = {{"account_level_1", 50.0}, {"wall_1", wallMinute * 60.0}};
    game::PurchaseRecord purchase;
    purchase.seconds = 70.0;
    purchase.item = "Speed";
    purchase.level = 2;
    purchase.price[static_cast<size_t>(game::CurrencyEnum::Soft)] = 24;
    // The same purchase twice, so a table that merged equal rows would come out one short.
    run.record.purchases = {purchase, purchase};
    return run;
}

game::PacingContent SmallPacing() {
    game::PacingContent pacing;
    // SmallRun reaches the wall but never the second boat level, which gives the tests a banded
    // milestone with no time at all.
    pacing.bands = {{"wall_1", 1.0, 2.0}, {"boat_level_2", 1.0, 2.5}};
    pacing.longestPurchaseGapMinutes = 5.0;
    pacing.longestSameUpgradeRun = 3;
    return pacing;
}

TEST(SvgChart, TicksAreRoundStepsCoveringTheRange) {
    const struct {
        double low, high;
        std::vector<double> ticks;
    } cases[] = {
        {0.0, 10.0, {0, 2, 4, 6, 8, 10}},
        {0.0, 480.0, {0, 100, 200, 300, 400}},
        {0.3, 0.9, {0.4, 0.6, 0.8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high);
        // The 5 is a wish and not an exact count: these ranges give six, five and three ticks. The
        // ticks stay inside the range, so 0 to 480 ends at 400 and 0.3 to 0.9 starts at 0.4.
        const std::vector<double> ticks = app::report::NiceTicks(c.low, c.high, 5);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        // Steps such as 0.2 have no exact binary form, so the ticks are compared with a small
        // tolerance.
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

TEST(SvgChart, ChartsAreWholeSvgWithTheirNamesEscaped) {
    // The title holds all three characters that need escaping. The ampersand has to be replaced
    // first or in the same pass, or the one in "&lt;" would be escaped again and the title below
    // would not be found.
    const std::string chart = app::report::LineChart({"Soft <&> more", "minutes", "Soft"},
                                                     {{"a<b", "#123456", {0, 1, 2}, {0, 5, 3}}});
    EXPECT_TRUE(chart.starts_with("<svg "));
    EXPECT_NE(chart.find("</svg>"), std::string::npos);
    EXPECT_NE(chart.find("Soft &lt;&amp;&gt; more"), std::string::npos);
    EXPECT_NE(chart.find("a&lt;b"), std::string::npos);
    // Finding the escaped name is not enough, as the chart may use it in more than one place; the
    // raw form must appear nowhere.
    EXPECT_EQ(chart.find("a<b"), std::string::npos);
    // Nothing to draw still gives a chart that says so, not a broken one.
    EXPECT_NE(app::report::LineChart({"empty", "x", "y"}, {}).find("nothing to show"), std::string::npos);
}

TEST(SeedSummary, UnreachedRunsCountAsLaterThanAll) {
    // -1 marks a run that never got there and sorts as infinity: 10, 20, 30, 40, infinity. The
    // quartiles and the median fall on 20, 30 and 40, and the highest is infinite. Dropping the
    // run instead would give a median of 25 and hide the failure.
    const app::report::Spread spread = app::report::SpreadOf({30.0, 10.0, -1.0, 20.0, 40.0});
    EXPECT_EQ(spread.reached, 4);
    EXPECT_EQ(spread.runs, 5);
    EXPECT_DOUBLE_EQ(spread.low, 10.0);
    EXPECT_DOUBLE_EQ(spread.median, 30.0);
    EXPECT_DOUBLE_EQ(spread.lowerQuartile, 20.0);
    EXPECT_DOUBLE_EQ(spread.upperQuartile, 40.0);
    EXPECT_TRUE(std::isinf(spread.high));
    // Sorted, this is 5, infinity, infinity: once most runs miss the milestone, the median has no
    // finite value.
    EXPECT_TRUE(std::isinf(app::report::SpreadOf({-1.0, -1.0, 5.0}).median));
    EXPECT_EQ(app::report::MinutesText(spread.high, 480.0), ">480");
}

TEST(SeedSummary, TheMedianMeetsTheBandAndEveryRunIsCounted) {
    // The wall times sort to 1.5, 1.9 and 2.8 against a band of 1 to 2 minutes. The median, 1.9,
    // lies inside although one run does not, so the outcome is in band with two runs counted.
    const std::vector<SimRun> runs{SmallRun(1, 1.5), SmallRun(2, 2.8), SmallRun(3, 1.9)};
    const auto summary = app::report::SummariseMilestones(runs, SmallPacing(), 3.0);
    // The result of the search is used without a check, so the name asked for must be in the
    // summary.
    const auto find = [&](const std::string& name) {
        return *std::find_if(summary.begin(), summary.end(), [&](const auto& entry) { return entry.milestone == name; });
    };
    EXPECT_EQ(find("wall_1").outcome, game::BandOutcome::InBand);
    EXPECT_EQ(find("wall_1").runsInBand, 2);
    EXPECT_DOUBLE_EQ(find("wall_1").minutes.median, 1.9);
    EXPECT_FALSE(find("account_level_1").hasBand);
    // A banded milestone no run reached is listed last and late once its band has passed.
    EXPECT_EQ(summary.back().milestone, "boat_level_2");
    // The runs lasted 3.0 minutes and the band ends at 2.5, so the milestone can no longer be on
    // time.
    EXPECT_EQ(summary.back().outcome, game::BandOutcome::Late);
    EXPECT_EQ(summary.back().minutes.reached, 0);
}

// Every line of a table has as many fields as its header.
void ExpectRectangular(const std::string& csv, size_t rows) {
    // Counts commas and knows nothing of quotes, so it suits only tables whose fields hold no
    // comma. `rows` leaves out the header.
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    const auto fields = std::count(line.begin(), line.end(), ',');
    size_t count = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), fields) << line;
        ++count;
    }
    EXPECT_EQ(count, rows);
}

TEST(RecordCsv, TablesHaveOneRowPerMinuteMilestoneAndPurchase) {
    const SimRun run = SmallRun(1, 2.5);
    const std::string timeline = app::report::TimelineCsv(run.record);
    EXPECT_TRUE(timeline.starts_with("minute,account_level,exp,soft,hard,"));
    EXPECT_NE(timeline.find(",income_catches,income_runners,income_catchers,income_farms,income_adverts\n"),
              std::string::npos);
    ExpectRectangular(timeline, 4);
    const std::string milestones = app::report::MilestonesCsv(run.record, SmallPacing(), run.playedMinutes);
    // Two milestones were reached, and the third row is the banded one that was not.
    ExpectRectangular(milestones, 3);
    // 150 seconds are 2.50 minutes, past the band's end at 2.0.
    EXPECT_NE(milestones.find("wall_1,150.00,2.50,1.0,2.0,late\n"), std::string::npos);
    // A milestone that was not reached leaves its seconds and minutes empty, so nobody reads a
    // zero or a -1 as a time.
    EXPECT_NE(milestones.find("boat_level_2,,,1.0,2.5,late\n"), std::string::npos);
    const std::string purchases = app::report::PurchasesCsv(run.record);
    ExpectRectangular(purchases, 2);
    EXPECT_NE(purchases.find("70.00,Speed,2,24,0,"), std::string::npos);
}

TEST(SimReport, WritesItsFilesIntoAFolderItMakes) {
    const testsupport::TempDir temp;
    std::string error;
    ASSERT_TRUE(app::report::WriteSimReport(temp / "run", SmallRun(1, 1.5), SmallPacing(), error)) << error;
    for (const char* name : {"timeline.csv", "milestones.csv", "purchases.csv", "report.html"})
        EXPECT_TRUE(std::filesystem::is_regular_file(temp / "run" / name)) << name;
    // The page needs nothing from outside: no scripts, styles or pictures fetched.
    const std::string page = ReadAll(temp / "run" / "report.html");
    // Comes before the search for outside references, which an empty page would pass.
    EXPECT_NE(page.find("<svg"), std::string::npos);
    for (const char* outside : {"<script", "src=", "<link", "url("}) EXPECT_EQ(page.find(outside), std::string::npos) << outside;

    // A folder under a missing one is not made: a mistyped path is an error.
    EXPECT_FALSE(app::report::WriteSimReport(temp / "missing" / "run", SmallRun(1, 1.5), SmallPacing(), error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

TEST(BalanceReport, WritesTheSummaryAndEachSeedsOwnReport) {
    const testsupport::TempDir temp;
    app::report::BalanceRuns balance{{SmallRun(4, 1.5), SmallRun(5, 1.8)}, 3.0, "cheapest"};
    const auto summary = app::report::SummariseMilestones(balance.runs, SmallPacing(), 3.0);
    std::string error;
    ASSERT_TRUE(app::report::WriteBalanceReport(temp.Path(), balance, summary, SmallPacing(), error)) << error;
    // The folders are named after the seeds, 4 and 5, and not after the places of the runs in the
    // list.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "seed-4" / "report.html"));
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "seed-5" / "purchases.csv"));
    const std::string csv = ReadAll(temp / "milestones.csv");
    ExpectRectangular(csv, summary.size());
    // Both runs count in each of the three 2s. With an even number of runs the median is the mean
    // of the middle two: (1.5 + 1.8) / 2 = 1.65.
    EXPECT_NE(csv.find("wall_1,1.0,2.0,in band,2,2,2,1.65,1.50,"), std::string::npos) << csv;
}

} // namespace
