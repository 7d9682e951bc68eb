#include "game/data/PriceTableReader.h"

#include "game/utils/JsonFields.h"

namespace game {
namespace {

using namespace json_fields;

// The file is parsed as it stands and must be an array at the top. Wrapping it as
// {"Upgrades": <file>} first would let texts that are no array through, such as `[], "x": 1`.
ExtraLevelPriceData Convert(const Json& root) {
    ExtraLevelPriceData table;
    const Json& upgrades = RequireArray(root, "");
    for (size_t i = 0; i < upgrades.size(); ++i) {
        const std::string path = Element("", i);
        ExtraLevelPriceData::ExtraTypeLevelData kind;
        kind.type = Int32(upgrades[i], "type", path);
        const Json& levels = Array(upgrades[i], "lvls", path);
        for (size_t j = 0; j < levels.size(); ++j) {
            const std::string levelPath = Element(Member(path, "lvls"), j);
            ExtraTypeData level;
            level.lvl = Int32(levels[j], "lvl", levelPath);
            const Json& currencies = Array(levels[j], "currencies", levelPath);
            for (size_t k = 0; k < currencies.size(); ++k) {
                const std::string pricePath = Element(Member(levelPath, "currencies"), k);
                level.currencies.push_back(
                    {Int32(currencies[k], "type", pricePath), Int32(currencies[k], "count", pricePath)});
            }
            kind.lvls.push_back(std::move(level));
        }
        table.Upgrades.push_back(std::move(kind));
    }
    return table;
}

} // namespace

std::optional<ExtraLevelPriceData> ReadPriceTable(std::string_view jsonText, std::string_view sourceName,
                                                  std::string& error) {
    return ParseAndConvert(jsonText, sourceName, error, Convert);
}

} // namespace game
