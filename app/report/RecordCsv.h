#pragma once

#include "game/world/PacingContent.h"
#include "game/world/PlayRecord.h"

#include <string>

namespace app::report {

/// One row per game minute: the minute, account level, experience, every balance, every upgrade
/// level, the boat level and the minute's Soft income by source.
std::string TimelineCsv(const game::PlayRecord& record);
/// Every milestone reached, in order, with its band and how it met it where the pacing has one; then
/// the milestones of the pacing not reached in `playedMinutes`.
std::string MilestonesCsv(const game::PlayRecord& record, const game::PacingContent& pacing, double playedMinutes);
/// Every purchase: its time, item, level reached, price in each currency and how long it had been
/// affordable.
std::string PurchasesCsv(const game::PlayRecord& record);

/// The names of the currencies the report shows (every kind but experience), lower case.
std::string CurrencyColumn(size_t currency);

} // namespace app::report
