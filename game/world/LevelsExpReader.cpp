/*
 * Turns the JSON level goals into a LevelsExpSO: ReadLevelsExp gives Convert to ParseAndConvert,
 * and Convert throws a JsonFieldError at the first value that breaks a rule.
 */
#include "game/world/LevelsExpReader.h"

#include "game/utils/JsonFields.h"

namespace game {
namespace {

using namespace json_fields;

LevelsExpSO Convert(const Json& root) {
    LevelsExpSO asset;
    const Json& levels = Array(root, "LevelsExp", "");
    if (levels.empty()) throw JsonFieldError{"LevelsExp", "at least one level"};
    for (size_t level = 0; level < levels.size(); ++level) {
        // Built before the value is read, so an error can name the exact element.
        const std::string path = Element("LevelsExp", level);
        const int32_t goal = ToInt32(levels[level], path);
        // A goal of 0 would raise the level on every catch.
        if (goal <= 0) throw JsonFieldError{path, "a positive 32-bit integer"};
        // Order is kept, so the index is the level.
        asset.LevelsExp.push_back(goal);
    }
    return asset;
}

} // namespace

std::optional<LevelsExpSO> ReadLevelsExp(std::string_view jsonText, std::string_view sourceName, std::string& error) {
    return ParseAndConvert(jsonText, sourceName, error, Convert);
}

} // namespace game
