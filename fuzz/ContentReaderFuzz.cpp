// The content files, one at a time (see ShippedContent.h for how an input stands in for one).
// Any text is either read or refused with a message naming one of the files; never a crash.

#include "fuzz/ShippedContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    if (size == 0) return 0;
    std::string error;
    const std::optional<game::GameContent> content = game::ReadGameContent(fuzz::TextsWithInput(data, size), error);
    if (!content) {
        fuzz::Check(fuzz::NamesAContentFile(error), "a refusal names a content file: " + error);
        return 0;
    }
    // What the world builder relies on without checking again.
    fuzz::Check(!content->levelsExp.LevelsExp.empty(), "there is at least one experience level");
    for (const int32_t goal : content->levelsExp.LevelsExp)
        fuzz::Check(goal > 0, "experience goals are positive");
    for (const game::FishKindContent& kind : content->fishKinds)
        fuzz::Check(kind.data != nullptr, "every fish kind has its data");
    for (const game::BigFishKindContent& kind : content->bigFishKinds)
        fuzz::Check(kind.data != nullptr, "every big fish kind has its data");
    for (const game::FishGroupContent& group : content->world.fishGroups) {
        for (const auto& [kind, count] : group.fish) {
            fuzz::Check(content->FindFishKind(kind) != nullptr && count >= 0, "groups name known fish kinds");
        }
    }
    for (const game::BigFishContent& fish : content->world.bigFish) {
        fuzz::Check(content->FindBigFishKind(fish.kind) != nullptr, "big fish name known big fish kinds");
    }
    fuzz::Check(content->world.clawPoolSize > 0 && content->world.healthBarPoolSize > 0, "pools are not empty");
    for (const game::BlackMarketBoatDataSO& boat : content->blackMarket.boats)
        fuzz::Check(boat.BoatLevel >= 1, "boat levels start at 1");
    return 0;
}
