// `deephaul economy`: the upgrade formulas, the number format, the exchange offers and the advert
// reward, one value per line for scripts.

#include "app/Verb.h"
#include "game/enums/EnumNames.h"
#include "game/enums/ModifiersEnum.h"
#include "game/enums/OpenTypeEnum.h"
#include "game/utils/CurrencyConverter.h"
#include "game/utils/UpgradesCalculator.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace app {
namespace {

// Both ends are included, so 1-30 covers thirty levels.
struct LevelRange {
    int32_t first = 0;
    int32_t last = 0;
};

// "A-B" (or a single "A"), with A <= B; negative bounds are written as "-3--1".
std::optional<LevelRange> ParseRange(const std::string& text) {
    // The whole part must be consumed: "3x" stops early and is refused, and so are "+3", an empty
    // part and a number outside 32 bits.
    const auto number = [](std::string_view part, int32_t& value) {
        const auto [end, fault] = std::from_chars(part.data(), part.data() + part.size(), value);
        return fault == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    LevelRange range;
    // Searching from the second character leaves a leading minus to the first number. In "-3--1"
    // the dash found is at index 2, which splits the text into "-3" and "-1"; in "-3" none is
    // found, so the text is a single number.
    const size_t dash = text.find('-', 1);
    if (dash == std::string::npos) {
        if (!number(text, range.first)) return std::nullopt;
        // A single number becomes a range of one.
        range.last = range.first;
    } else if (!number(std::string_view(text).substr(0, dash), range.first) ||
               !number(std::string_view(text).substr(dash + 1), range.last)) {
        return std::nullopt;
    }
    // A reversed range such as "5-2" is refused rather than swapped.
    if (range.first > range.last) return std::nullopt;
    return range;
}

// A whole unsigned decimal number: no sign (the command line library would wrap "-5"), no fraction.
std::optional<uint64_t> ParseAmount(const std::string& text) {
    uint64_t amount = 0;
    // One past the largest amount, 18446744073709551616, is reported by from_chars as out of
    // range, so it is refused instead of wrapping to 0.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return amount;
}

// For the command line library an empty string means the text is accepted, and any other string is
// the error shown to the user. The "A-B" at the end is the description of the expected form.
CLI::Validator RangeValidator() {
    return CLI::Validator(
        [](std::string& text) { return ParseRange(text) ? std::string() : "expected A-B with A <= B, as 1-30"; },
        "A-B");
}

// Dereferences both parses without a check, relying on RangeValidator having accepted the same
// texts and on the defaults in EconomySettings being well formed. The defaults give 30 levels for
// 6 boats, which is 180 lines for one upgrade kind.
int PrintTable(const std::string& levels, const std::string& boats) {
    const LevelRange levelRange = *ParseRange(levels);
    const LevelRange boatRange = *ParseRange(boats);
    for (const auto& modifier : game::EnumNames<game::ModifiersEnum>::Entries) {
        for (int32_t boat = boatRange.first; boat <= boatRange.last; ++boat) {
            for (int32_t level = levelRange.first; level <= levelRange.last; ++level) {
                const game::CostValue result =
                    game::UpgradesCalculator::GetCostValueByType(modifier.value, level, boat);
                // Outside the range the cost column holds "-" while the value is still printed, so
                // a line keeps its five columns for scripts.
                const bool inRange = game::UpgradesCalculator::IsCostInRange(modifier.value, level, boat);
                // The name is printed with an explicit length, so it needs no terminating zero.
                std::printf("%.*s\t%d\t%d\t%s\t%.9g\n", static_cast<int>(modifier.name.size()), modifier.name.data(),
                            level, boat, inRange ? std::to_string(result.cost).c_str() : "-",
                            static_cast<double>(result.value));
                if (level == levelRange.last) break; // the loop variable must not pass INT32_MAX
            }
            // The same guard for the outer loop: a last boat of 2147483647 leaves before the
            // increment could overflow.
            if (boat == boatRange.last) break;
        }
    }
    return 0;
}

// The verbs' own options; they live as long as the command line that fills them.
struct EconomySettings {
    // Kept as text because the validator works on text; PrintTable parses them again when the verb
    // runs.
    std::string levels = "1-30";
    std::string boats = "0-5";
    std::vector<std::string> amounts;
    int32_t offerLevel = 0;
    int32_t speedLevel = 0;
    int32_t rodsLevel = 0;
};

} // namespace

void AddEconomyVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation) {
    // One settings object serves the four verbs. The callbacks hold it by shared pointer, so the
    // storage behind the options lasts until the chosen verb has run.
    const auto settings = std::make_shared<EconomySettings>();
    CLI::App& economy = *app.add_subcommand("economy", "Upgrade formulas, number formatting, offers and rewards");
    // Exactly one verb must follow `economy`, so a single callback sets `invocation.run`.
    economy.require_subcommand(1);

    CLI::App& table = *economy.add_subcommand(
        "table", "Cost and value of every upgrade kind: Name<TAB>level<TAB>boat<TAB>cost<TAB>value");
    AddDataDirOption(table, options);
    table.add_option("--levels", settings->levels, "Upgrade levels A-B")
        ->check(RangeValidator())
        ->capture_default_str();
    table.add_option("--boat", settings->boats, "Boat levels P-Q")->check(RangeValidator())->capture_default_str();
    table.callback([&invocation, settings] {
        invocation.run = [settings] { return PrintTable(settings->levels, settings->boats); };
    });

    CLI::App& format = *economy.add_subcommand("format", "Each amount as the interface shows it, one per line");
    AddDataDirOption(format, options);
    // Several amounts may follow, and they are printed in the order given. They are bound as
    // strings so that ParseAmount, not the library's own conversion, decides what a number is.
    format.add_option("amounts", settings->amounts, "Amounts from 0 to 18446744073709551615")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseAmount(text) ? std::string() : "expected an amount from 0 to 18446744073709551615";
            },
            "N"));
    format.callback([&invocation, settings] {
        invocation.run = [settings] {
            for (const std::string& amount : settings->amounts) {
                // The dereference relies on the check above, which has already parsed this same
                // text.
                std::printf("%s\n", game::CurrencyConverter::CurrencyConvert(*ParseAmount(amount)).c_str());
            }
            return 0;
        };
    });

    CLI::App& offers =
        *economy.add_subcommand("offers", "Exchange offers at an account level: Name<TAB>price<TAB>amount");
    AddDataDirOption(offers, options);
    // Unlike the ranges of `table`, the level gets no validator: any 32-bit integer goes to the
    // calculator as it is.
    offers.add_option("--level", settings->offerLevel, "Account level")->required();
    offers.callback([&invocation, settings] {
        invocation.run = [settings] {
            for (const auto& type : game::EnumNames<game::OpenTypeEnum>::Entries) {
                const game::PriceAmount offer =
                    game::UpgradesCalculator::GetMoneyAndPearls(type.value, settings->offerLevel);
                // The casts match %llu whatever the width of the offer's own fields.
                std::printf("%.*s\t%llu\t%llu\n", static_cast<int>(type.name.size()), type.name.data(),
                            static_cast<unsigned long long>(offer.price),
                            static_cast<unsigned long long>(offer.amount));
            }
            return 0;
        };
    });

    CLI::App& reward = *economy.add_subcommand("reward", "Soft granted by the rewarded advert");
    AddDataDirOption(reward, options);
    // Both levels are required, because the reward is computed from the pair.
    reward.add_option("--speed", settings->speedLevel, "Catching speed level")->required();
    reward.add_option("--rods", settings->rodsLevel, "Claw count level")->required();
    reward.callback([&invocation, settings] {
        invocation.run = [settings] {
            std::printf("%llu\n", static_cast<unsigned long long>(game::UpgradesCalculator::GetRewardValue(
                                      settings->speedLevel, settings->rodsLevel)));
            return 0;
        };
    });
}

} // namespace app
