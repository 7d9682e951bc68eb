/*
 * Checks the pacing rules in two halves: reading milestone bands and limits from JSON, and judging
 * a record of play against them. JudgeBand settles one band, MeasureRhythm finds the longest gap
 * and the longest run of purchases, and CheckPacing covers both in a verdict that can word its
 * faults. Bands and gaps are in minutes while the records hold seconds, so the tests multiply by
 * 60 when they build a record.
 */
#include "game/world/ContentFiles.h"
#include "game/world/PacingCheck.h"
#include "game/world/PacingReader.h"

#include <gtest/gtest.h>

namespace {

TEST(PacingReader, ReadsBandsAndNamesTheFaultyPlace) {
    std::string error;
    const auto pacing = game::ReadPacing(
        R"({"Milestones":[{"Milestone":"wall_2","Minutes":[15,35]},{"Milestone":"first_Capacity","Minutes":[0,6]}],
            "LongestPurchaseGapMinutes":15,"LongestSameUpgradeRun":8})",
        "pacing.json", error);
    ASSERT_TRUE(pacing.has_value()) << error;
    ASSERT_EQ(pacing->bands.size(), 2u);
    // Bands keep the order of the text, not of their times: wall_2 is listed first and stays
    // first.
    EXPECT_EQ(pacing->bands[0].milestone, "wall_2");
    EXPECT_DOUBLE_EQ(pacing->bands[0].highMinutes, 35.0);
    EXPECT_DOUBLE_EQ(pacing->longestPurchaseGapMinutes, 15.0);
    EXPECT_EQ(pacing->longestSameUpgradeRun, 8);

    // Closes the list with limits that are in order, leaving the milestone as the only fault. The
    // last case writes its own ending, since its fault is the gap limit.
    const std::string tail = R"(],"LongestPurchaseGapMinutes":15,"LongestSameUpgradeRun":8})";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"Milestones":[{"Milestone":"wall_x","Minutes":[1,2]})" + tail,
         "pacing.json: Milestones[0].Milestone: expected account_level_N, wall_N, boat_level_N, first_purchase, "
         "first_Boat or first_<upgrade> (not 'wall_x')"},
        {R"({"Milestones":[{"Milestone":"first_Speedy","Minutes":[1,2]})" + tail,
         "pacing.json: Milestones[0].Milestone: expected account_level_N, wall_N, boat_level_N, first_purchase, "
         "first_Boat or first_<upgrade> (not 'first_Speedy')"},
        {R"({"Milestones":[{"Milestone":"wall_1","Minutes":[5,2]})" + tail,
         "pacing.json: Milestones[0].Minutes[1]: expected a number of the earliest or more"},
        {R"({"Milestones":[{"Milestone":"wall_1","Minutes":[5]})" + tail,
         "pacing.json: Milestones[0].Minutes: expected an array of two numbers [earliest, latest]"},
        {R"({"Milestones":[],"LongestPurchaseGapMinutes":0,"LongestSameUpgradeRun":8})",
         "pacing.json: LongestPurchaseGapMinutes: expected a number above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(game::ReadPacing(c.text, "pacing.json", error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

TEST(PacingReader, ShippedPacingLoads) {
    std::string error;
    const auto pacing = game::LoadPacing(game::ContentDirectory(), error);
    ASSERT_TRUE(pacing.has_value()) << error;
    EXPECT_FALSE(pacing->bands.empty());
}

// Both ends of the band count as in it. A milestone not reached, given as -1, is late only once
// play has gone past the band's end: after 60 minutes it is late, after exactly 20 it is not yet
// due.
TEST(PacingCheck, JudgesEachBandByWhenItWasReached) {
    const game::PacingBand band{"wall_1", 10.0, 20.0};
    const struct {
        double reached;
        double played;
        game::BandOutcome outcome;
    } cases[] = {
        {10.0, 60.0, game::BandOutcome::InBand},   {20.0, 60.0, game::BandOutcome::InBand},
        {9.9, 60.0, game::BandOutcome::Early},     {20.1, 60.0, game::BandOutcome::Late},
        {-1.0, 60.0, game::BandOutcome::Late},     {-1.0, 20.0, game::BandOutcome::NotYet},
        {-1.0, 5.0, game::BandOutcome::NotYet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reached << " of " << c.played);
        EXPECT_EQ(game::JudgeBand(band, c.reached, c.played), c.outcome);
    }
}

game::PurchaseRecord Bought(double minute, const char* item) {
    game::PurchaseRecord purchase;
    purchase.seconds = minute * 60.0;
    purchase.item = item;
    return purchase;
}

TEST(PacingCheck, MeasuresTheLongestStretchFromTheStartToTheEndOfPlay) {
    game::PlayRecord record;
    record.purchases = {Bought(2, "Speed"), Bought(3, "Speed"), Bought(3.5, "Speed"), Bought(4, "Hp"),
                        Bought(14, "Speed")};
    // The stretches are 2, 1, 0.5, 0.5, 10 and 6 minutes, the last from 14 to the end of play at
    // 20, so the longest ends at minute 14.
    game::PurchaseRhythm rhythm = game::MeasureRhythm(record, 20.0);
    EXPECT_DOUBLE_EQ(rhythm.longestGapMinutes, 10.0);
    EXPECT_DOUBLE_EQ(rhythm.longestGapEndMinutes, 14.0);
    // The Hp purchase ends the run of three; the Speed after it starts a new one.
    EXPECT_EQ(rhythm.longestRun, 3);
    EXPECT_EQ(rhythm.longestRunItem, "Speed");
    // The stretch up to the end of play counts, and so does the one before the first purchase.
    EXPECT_DOUBLE_EQ(game::MeasureRhythm(record, 40.0).longestGapMinutes, 26.0);
    // With no purchases the whole of play is one stretch.
    EXPECT_DOUBLE_EQ(game::MeasureRhythm({}, 7.0).longestGapMinutes, 7.0);
}

TEST(PacingCheck, FaultsNameTheMilestoneAndTheRuleThatBroke) {
    game::PlayRecord record;
    record.milestones = {{"wall_1", 25.0 * 60.0}, {"wall_2", 30.0 * 60.0}};
    // Bought at minutes 1 to 4, so the run is 4 long and nothing is bought for the last 56 of the
    // 60 minutes.
    for (int i = 0; i < 4; ++i) record.purchases.push_back(Bought(1.0 + i, "Capacity"));
    game::PacingContent pacing;
    // One band for each ending: reached too late at 25, in band at 30, not reached with its end at
    // 50 passed, and not reached with its end at 200 still ahead.
    pacing.bands = {{"wall_1", 10.0, 20.0}, {"wall_2", 20.0, 40.0}, {"boat_level_2", 30.0, 50.0},
                    {"wall_3", 100.0, 200.0}};
    pacing.longestPurchaseGapMinutes = 30.0;
    pacing.longestSameUpgradeRun = 3;
    const game::PacingVerdict verdict = game::CheckPacing(record, pacing, 60.0);
    EXPECT_EQ(verdict.bands[1].outcome, game::BandOutcome::InBand);
    EXPECT_EQ(verdict.bands[3].outcome, game::BandOutcome::NotYet);
    const std::vector<std::string> faults = verdict.Faults(pacing);
    // Two late bands, then the gap, then the run; a milestone in its band or not yet due adds no
    // line. A wrong count stops the test, since the lines below index the list.
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_EQ(faults[0], "wall_1 late: reached at 25.0 min, band 10.0-20.0 min");
    EXPECT_EQ(faults[1], "boat_level_2 late: not reached, band 30.0-50.0 min");
    EXPECT_EQ(faults[2], "nothing bought for 56.0 min up to minute 60.0, at most 30.0 min allowed");
    EXPECT_EQ(faults[3], "Capacity bought 4 times in a row, at most 3 allowed");
}

} // namespace
