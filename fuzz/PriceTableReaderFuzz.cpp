// The upgrade price table (content/price-table.json, or a table a designer is editing): any text
// is either read into a table or refused with a message naming the file; never a crash. What is
// read must be what the text says: a bare JSON array with one table entry per element.

#include "fuzz/FuzzSupport.h"
#include "game/data/PriceTableReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::ExtraLevelPriceData> table = game::ReadPriceTable(text, "price-table.json", error);
    if (!table) {
        fuzz::Check(fuzz::StartsWith(error, "price-table.json: "), "a refusal names the file: " + error);
        return 0;
    }
    // The reader wraps the text before parsing; an accepted text must still be a JSON array on its own.
    const nlohmann::json alone = nlohmann::json::parse(text, nullptr, false);
    fuzz::Check(!alone.is_discarded() && alone.is_array(), "an accepted table is a bare JSON array");
    fuzz::Check(alone.size() == table->Upgrades.size(), "one table entry per array element");
    for (size_t i = 0; i < alone.size(); ++i) {
        fuzz::Check(alone[i]["lvls"].size() == table->Upgrades[i].lvls.size(), "one level per element of lvls");
    }
    return 0;
}
