// The remote configuration file: any text loads without a crash and leaves the source ready. A
// refused text leaves the built-in defaults; an accepted one gives every string member as
// written, every number member as a decimal text, and the default for any other member.

#include "engine/services/JsonFileRemoteConfig.h"
#include "fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const engine::JsonFileRemoteConfig::Values Defaults = {{"RewardDelay", "30"}, {"IntReload", "150"}};
constexpr std::string_view Absent = "\x01(absent)";

std::string Expected(const std::string& key) {
    const auto it = Defaults.find(key);
    return it == Defaults.end() ? std::string(Absent) : it->second;
}

bool IsDecimalNumber(const std::string& text) {
    double number = 0.0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && fault == std::errc() && end == text.data() + text.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MuteLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonFileRemoteConfig config("remote-config.json", Defaults);
    int updates = 0;
    const engine::EventToken token = config.onValuesUpdated.Add([&updates] { ++updates; });
    const bool accepted = config.LoadFromText(text);
    config.onValuesUpdated.Remove(token);
    fuzz::Check(config.IsReady() && updates == 1, "a load makes the values ready and says so once");

    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    const bool fits = size <= engine::JsonFileRemoteConfig::MaxFileBytes;
    fuzz::Check(accepted == (fits && !document.is_discarded() && document.is_object()),
                "exactly the JSON objects of at most 1 MiB are accepted");
    if (!accepted) {
        for (const auto& [key, value] : Defaults)
            fuzz::Check(config.GetString(key, Absent) == value, "refused: defaults stay");
        return 0;
    }
    for (const auto& [key, value] : document.items()) {
        const std::string read = config.GetString(key, Absent);
        if (value.is_string()) {
            fuzz::Check(read == value.get<std::string>(), "a string member reads as written");
        } else if (value.is_number()) {
            fuzz::Check(IsDecimalNumber(read), "a number member reads as decimal text: " + read);
        } else {
            fuzz::Check(read == Expected(key), "a member of another type is skipped");
        }
        // The typed getters parse whatever text a member left.
        const float number = config.GetFloat(key, 0.5f);
        fuzz::Check(std::isfinite(number), "GetFloat gives a finite number");
        (void)config.GetInt(key, 7);
    }
    for (const auto& [key, value] : Defaults) {
        if (!document.contains(key))
            fuzz::Check(config.GetString(key, Absent) == value, "missing keys keep their defaults");
    }
    return 0;
}
