/*
 * Exercises a remote config that lays the values of a JSON file over built-in defaults and hands
 * them out as text or numbers. Load reads the file at once, LoadFromText takes the JSON directly,
 * and Fetch delivers the file after a delay counted by Advance, provided the connection is up.
 * Listeners on onValuesUpdated hear when values arrive, and IsReady is true from then on. Bad
 * input falls back to the defaults: the whole set for a broken file, one key for an unusable
 * value.
 */
#include "engine/services/JsonFileRemoteConfig.h"

#include "engine/services/SettingConnectivity.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::JsonFileRemoteConfig;

const JsonFileRemoteConfig::Values Defaults{
    {"RewardDelay", "30"}, {"RewardTime", "10"}, {"IntStartTime", "0"}, {"IntReload", "150"}};

// The temporary stream closes at the end of the statement, so the text is in the file before a
// Load that follows; binary mode keeps the bytes as given.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(JsonFileRemoteConfig, BrokenOrMissingFileGivesTheDefaults) {
    struct Case {
        const char* label;
        const char* text; // null: no file at all
    };
    // The last two are valid JSON but not an object, so there are no keys to read.
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not json", "RewardDelay=5"},
        {"truncated", R"({"RewardDelay": 5, "IntReload": )"},
        {"array at the top", R"([{"RewardDelay": 5}])"},
        {"bare number", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        testsupport::CapturedLog log;
        const auto path = dir / "remote-config.json";
        if (c.text != nullptr) Write(path, c.text);
        JsonFileRemoteConfig config(path, Defaults);
        int updates = 0;
        // Added before Load, which reports its update before it returns.
        config.onValuesUpdated.Add([&] { ++updates; });

        EXPECT_FALSE(config.Load());
        EXPECT_TRUE(config.IsReady()) << "the defaults are values too";
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(config.GetString("RewardDelay", "?"), "30");
        EXPECT_EQ(config.GetInt("IntReload", -1), 150);
        EXPECT_EQ(config.GetString("Unknown", "fallback"), "fallback");
        // No file is the usual case (no remote values set): a note, not a warning.
        EXPECT_EQ(log.Count(c.text == nullptr ? engine::LogType::Log : engine::LogType::Warning, "remote-config.json"),
                  1);
    }
}

TEST(JsonFileRemoteConfig, FileValuesOverrideDefaultsAsText) {
    testsupport::TempDir dir;
    testsupport::CapturedLog log;
    const auto path = dir / "remote-config.json";
    // Numbers are turned into text on loading: 30.0 reads back as "30", while 0.25 stays "0.25".
    Write(path, R"({"RewardDelay": 45, "IntReload": "90", "Ratio": 0.25, "Big": 30.0, "Extra": "on"})");
    JsonFileRemoteConfig config(path, Defaults);
    EXPECT_FALSE(config.IsReady()) << "nothing before the first load";

    EXPECT_TRUE(config.Load());
    EXPECT_EQ(config.GetString("RewardDelay", "?"), "45");
    EXPECT_EQ(config.GetString("IntReload", "?"), "90");
    EXPECT_EQ(config.GetString("RewardTime", "?"), "10") << "a key the file lacks keeps its default";
    EXPECT_EQ(config.GetString("Ratio", "?"), "0.25");
    EXPECT_EQ(config.GetString("Big", "?"), "30");
    EXPECT_EQ(config.GetString("Extra", "?"), "on");
    EXPECT_FLOAT_EQ(config.GetFloat("Ratio", 0.0f), 0.25f);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST(JsonFileRemoteConfig, ValueOfAnotherTypeIsSkippedWithAWarningNamingItsKey) {
    testsupport::CapturedLog log;
    // The test makes no such file: LoadFromText is given the JSON itself.
    JsonFileRemoteConfig config("inline.json", Defaults);
    // Returns true although three of the four values are unusable: a bad value costs its own key,
    // not the load.
    EXPECT_TRUE(
        config.LoadFromText(R"({"RewardDelay": true, "RewardTime": null, "IntReload": [1], "IntStartTime": 5})"));
    EXPECT_EQ(config.GetString("RewardDelay", "?"), "30");
    EXPECT_EQ(config.GetString("RewardTime", "?"), "10");
    EXPECT_EQ(config.GetString("IntReload", "?"), "150");
    EXPECT_EQ(config.GetInt("IntStartTime", -1), 5);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "'RewardDelay'"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "'RewardTime'"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "'IntReload'"), 1);
}

TEST(JsonFileRemoteConfig, ReloadingABrokenFileDropsEarlierFileValues) {
    testsupport::TempDir dir;
    testsupport::CapturedLog log;
    const auto path = dir / "remote-config.json";
    Write(path, R"({"RewardDelay": 5})");
    JsonFileRemoteConfig config(path, Defaults);
    ASSERT_TRUE(config.Load());
    ASSERT_EQ(config.GetString("RewardDelay", "?"), "5");
    Write(path, "{broken");
    EXPECT_FALSE(config.Load());
    EXPECT_EQ(config.GetString("RewardDelay", "?"), "30");
}

TEST(JsonFileRemoteConfig, GetIntTakesOnlyWholeDecimalNumbersThatFit) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // The text is pasted in as raw JSON, so quoted entries are strings and the others numbers.
    // 2147483647 is the largest int32_t, and one more falls back to -1. The number 1e3 equals 1000
    // and passes, while 4.5 is refused in either form.
    const Case cases[] = {
        {"\"42\"", 42},         {"\"-7\"", -7},  {"\"2147483647\"", 2147483647},
        {"\"2147483648\"", -1}, {"\"4.5\"", -1}, {"4.5", -1},
        {"\" 5\"", -1},         {"\"5s\"", -1},  {"\"\"", -1},
        {"1e3", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With no defaults, and no case holding -1 itself, a result of -1 shows that the fallback
        // was used.
        JsonFileRemoteConfig config("inline.json", {});
        ASSERT_TRUE(config.LoadFromText(std::string(R"({"k": )") + c.text + "}"));
        EXPECT_EQ(config.GetInt("k", -1), c.expected);
    }
}

} // namespace

TEST(JsonFileRemoteConfig, FetchDeliversTheFileAfterItsDelayAndNothingOffline) {
    testsupport::TempDir dir;
    const auto path = dir / "remote-config.json";
    Write(path, R"({"RewardDelay": 12})");
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        testsupport::CapturedLog log;
        // Declared before config, which is given its address, so it outlives it.
        engine::SettingConnectivity connectivity(online);
        JsonFileRemoteConfig config(path, Defaults, 2.0f, &connectivity);
        int updates = 0;
        config.onValuesUpdated.Add([&] { ++updates; });
        config.Fetch();
        config.Advance(1.5f);
        EXPECT_EQ(updates, 0);
        EXPECT_FALSE(config.IsReady());
        config.Fetch(); // asking again while a fetch runs changes nothing
        // 1.5 and 0.5 reach the 2 second delay exactly. The 5 seconds after that would bring out a
        // second update if the repeated Fetch had been queued.
        config.Advance(0.5f);
        config.Advance(5.0f);
        EXPECT_EQ(updates, online ? 1 : 0);
        EXPECT_EQ(config.IsReady(), online);
        // Offline the defaults can still be read, even though IsReady stays false.
        EXPECT_EQ(config.GetString("RewardDelay", "?"), online ? "12" : "30");
    }
}
