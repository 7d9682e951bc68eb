#pragma once

// Shared by the fuzz targets that stand an input in for one content file: the first byte of an
// input picks the file ('0' levels-exp, '1' price-table, '2' currencies, '3' fish, '4' world,
// '5' helpers, '6' black-market; any byte works, taken modulo 7) and the rest replaces it, while
// the other files are the shipped ones.

#include "fuzz/FuzzSupport.h"
#include "game/world/ContentFiles.h"
#include "game/world/ContentReader.h"

#include <array>
#include <cstdint>
#include <string>

namespace fuzz {

struct ContentFile {
    const char* name;
    std::string game::ContentTexts::*text;
};

inline constexpr std::array<ContentFile, 7> ContentFiles = {{{"levels-exp.json", &game::ContentTexts::levelsExp},
                                                             {"price-table.json", &game::ContentTexts::priceTable},
                                                             {"currencies.json", &game::ContentTexts::currencies},
                                                             {"fish.json", &game::ContentTexts::fish},
                                                             {"world.json", &game::ContentTexts::world},
                                                             {"helpers.json", &game::ContentTexts::helpers},
                                                             {"black-market.json", &game::ContentTexts::blackMarket}}};

/// The shipped content, read once; it must itself be accepted, or every refusal means nothing.
inline const game::ContentTexts& ShippedTexts() {
    static const game::ContentTexts texts = [] {
        const std::filesystem::path dir = game::ContentDirectory();
        game::ContentTexts read;
        std::string error;
        for (const ContentFile& file : ContentFiles) {
            std::optional<std::string> text = game::ReadTextFile(dir / file.name, error);
            Check(text.has_value(), "the shipped content is readable: " + error);
            read.*file.text = std::move(*text);
        }
        Check(game::ReadGameContent(read, error).has_value(), "the shipped content is accepted: " + error);
        return read;
    }();
    return texts;
}

/// The shipped texts with the file the input picks replaced by the rest of the input. `size` > 0.
inline game::ContentTexts TextsWithInput(const uint8_t* data, size_t size) {
    const ContentFile& file = ContentFiles[static_cast<uint8_t>(data[0] - '0') % ContentFiles.size()];
    game::ContentTexts texts = ShippedTexts();
    texts.*file.text = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    return texts;
}

/// True when a refusal starts with the name of one of the content files.
inline bool NamesAContentFile(const std::string& error) {
    for (const ContentFile& file : ContentFiles) {
        if (StartsWith(error, std::string(file.name) + ": ")) return true;
    }
    return false;
}

} // namespace fuzz
