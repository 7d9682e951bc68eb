/*
 * Turns the pacing JSON into a PacingContent. LoadPacing reads the file and passes its text to
 * ReadPacing, which hands Convert to the shared parsing helper. Convert stops at the first bad
 * field by throwing a JsonFieldError with the place and what was expected there, so a half-filled
 * result is not returned.
 */
#include "game/world/PacingReader.h"

#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/utils/JsonFields.h"
#include "game/world/ContentFiles.h"

#include <cctype>

namespace game {
namespace {

using namespace json_fields;

// True for the prefix followed by digits alone: "wall_12" passes, "wall_" and "wall_2b" do not.
bool NumberedAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    for (char digit : name.substr(prefix.size())) {
        // The cast is needed because isdigit is undefined for negative char values, which
        // non-ASCII bytes can be.
        if (!std::isdigit(static_cast<unsigned char>(digit))) return false;
    }
    return true;
}

// The milestones the recorder keeps; a band for any other name could never be met.
bool IsMilestoneName(std::string_view name) {
    if (NumberedAfter(name, "account_level_") || NumberedAfter(name, "wall_") || NumberedAfter(name, "boat_level_"))
        return true;
    if (name == "first_purchase" || name == "first_Boat") return true;
    // Dropping the six characters of "first_" leaves the upgrade's name, so "first_Capacity" is
    // looked up as "Capacity".
    return name.starts_with("first_") && FromString<ModifiersEnum>(name.substr(6)).has_value();
}

PacingContent Convert(const Json& root) {
    PacingContent pacing;
    const Json& bands = Array(root, "Milestones", "");
    for (size_t i = 0; i < bands.size(); ++i) {
        const std::string path = Element("Milestones", i);
        PacingBand band;
        band.milestone = String(bands[i], "Milestone", path);
        if (!IsMilestoneName(band.milestone)) {
            throw JsonFieldError{Member(path, "Milestone"),
                                 "account_level_N, wall_N, boat_level_N, first_purchase, first_Boat or first_<upgrade> "
                                 "(not '" + band.milestone + "')"};
        }
        const Json& minutes = Array(bands[i], "Minutes", path);
        const std::string place = Member(path, "Minutes");
        // Checked before the two elements are read by index below.
        if (minutes.size() != 2) throw JsonFieldError{place, "an array of two numbers [earliest, latest]"};
        band.lowMinutes = ToFloat(minutes[0], Element(place, 0));
        band.highMinutes = ToFloat(minutes[1], Element(place, 1));
        if (band.lowMinutes < 0.0) throw JsonFieldError{Element(place, 0), "a number of 0 or more"};
        // Equal ends are allowed, so [5, 5] is a band of one instant, while [5, 4] is refused.
        if (band.highMinutes < band.lowMinutes) throw JsonFieldError{Element(place, 1), "a number of the earliest or more"};
        pacing.bands.push_back(std::move(band));
    }
    pacing.longestPurchaseGapMinutes = Float(root, "LongestPurchaseGapMinutes", "");
    // Zero is refused because any wait at all before a purchase would then break the rule.
    if (pacing.longestPurchaseGapMinutes <= 0.0) throw JsonFieldError{"LongestPurchaseGapMinutes", "a number above 0"};
    // The least is 1, since a single purchase already counts as a run of 1; with that limit,
    // buying one item twice running is a fault.
    pacing.longestSameUpgradeRun = Int32InRange(root, "LongestSameUpgradeRun", "", 1, 1000);
    return pacing;
}

} // namespace

std::optional<PacingContent> ReadPacing(std::string_view jsonText, std::string_view sourceName, std::string& error) {
    return ParseAndConvert(jsonText, sourceName, error, Convert);
}

std::optional<PacingContent> LoadPacing(const std::filesystem::path& dir, std::string& error) {
    const std::optional<std::string> text = ReadTextFile(dir / PacingFile, error);
    // A failed read ends here, before any parsing, with `error` having been passed to the reader.
    if (!text) return std::nullopt;
    return ReadPacing(*text, PacingFile, error);
}

} // namespace game
