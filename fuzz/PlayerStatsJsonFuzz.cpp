// A player's progress as `deephaul save import` reads it: any text is either read or refused with
// a message naming the source. A record that is read holds every kind of both enumerations (the
// store keeps them as lists by position, so the kinds run 0, 1, 2 ... without a gap), and writing
// it out and reading it back gives the same record.

#include "fuzz/FuzzSupport.h"
#include "game/data/PlayerStatsJson.h"
#include "game/enums/CurrencyEnum.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

template <class Map> bool KindsRunFromZero(const Map& map, size_t enumerationSize) {
    if (map.size() < enumerationSize) return false;
    int32_t expected = 0;
    for (const auto& entry : map) {
        if (entry.first != expected++) return false;
    }
    return true;
}

bool SameRecord(const game::PlayerStatsData& a, const game::PlayerStatsData& b) {
    return a.AccountLevel() == b.AccountLevel() && a.BoatLevel() == b.BoatLevel() &&
           a.PlayerPosition() == b.PlayerPosition() && a.CurrencyData() == b.CurrencyData() &&
           a.ModifiersData() == b.ModifiersData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<game::PlayerStatsData> record = game::PlayerStatsFromJson(text, "save.json", error);
    if (!record) {
        fuzz::Check(fuzz::StartsWith(error, "save.json: "), "a refusal names the source: " + error);
        return 0;
    }
    fuzz::Check(record->AccountLevel() >= 0 && record->BoatLevel() >= 0, "levels are 0 or more");
    fuzz::Check(KindsRunFromZero(record->CurrencyData(), game::EnumNames<game::CurrencyEnum>::Entries.size()),
                "every currency kind from 0 up is present");
    fuzz::Check(KindsRunFromZero(record->ModifiersData(), game::EnumNames<game::ModifiersEnum>::Entries.size()),
                "every modifier kind from 0 up is present");
    for (const auto& [kind, level] : record->ModifiersData())
        fuzz::Check(level >= 0, "modifier levels are 0 or more");

    const std::string written = game::PlayerStatsToJson(*record);
    std::string backError;
    const std::optional<game::PlayerStatsData> back = game::PlayerStatsFromJson(written, "written", backError);
    fuzz::Check(back.has_value(), "what PlayerStatsToJson writes is read back: " + backError);
    fuzz::Check(SameRecord(*record, *back), "the record read back equals the record written");
    fuzz::Check(game::PlayerStatsToJson(*back) == written, "writing the record read back gives the same text");
    return 0;
}
