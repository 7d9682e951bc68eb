// The content files, one at a time: the first byte of an input picks the file ('0' levels-exp,
// '1' price-table, '2' currencies, '3' fish, '4' world, '5' helpers; any byte works, taken modulo 6) and the
// rest stands in for it, while the other files are the shipped ones. Any text is either read or
// refused with a message naming one of the files; never a crash.

#include "fuzz/FuzzSupport.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct ContentFile {
    const char* name;
    std::string game::ContentTexts::*text;
};

constexpr std::array<ContentFile, 6> Files = {{{"levels-exp.json", &game::ContentTexts::levelsExp},
                                               {"price-table.json", &game::ContentTexts::priceTable},
                                               {"currencies.json", &game::ContentTexts::currencies},
                                               {"fish.json", &game::ContentTexts::fish},
                                               {"world.json", &game::ContentTexts::world},
                                               {"helpers.json", &game::ContentTexts::helpers}}};

// The shipped content, read once; it must itself be accepted, or every refusal below means nothing.
const game::ContentTexts& Shipped() {
    static const game::ContentTexts texts = [] {
        const std::filesystem::path dir = game::ContentDirectory();
        game::ContentTexts read;
        std::string error;
        for (const ContentFile& file : Files) {
            std::optional<std::string> text = game::ReadTextFile(dir / file.name, error);
            fuzz::Check(text.has_value(), "the shipped content is readable: " + error);
            read.*file.text = std::move(*text);
        }
        fuzz::Check(game::ReadGameContent(read, error).has_value(), "the shipped content is accepted: " + error);
        return read;
    }();
    return texts;
}

bool NamesAFile(const std::string& error) {
    for (const ContentFile& file : Files) {
        if (fuzz::StartsWith(error, std::string(file.name) + ": ")) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    if (size == 0) return 0;
    const ContentFile& file = Files[static_cast<uint8_t>(data[0] - '0') % Files.size()];
    game::ContentTexts texts = Shipped();
    texts.*file.text = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string error;
    const std::optional<game::GameContent> content = game::ReadGameContent(texts, error);
    if (!content) {
        fuzz::Check(NamesAFile(error), "a refusal names a content file: " + error);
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
    return 0;
}
