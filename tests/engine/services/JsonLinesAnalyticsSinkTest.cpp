#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/services/ManualClock.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsParameters;
using engine::JsonLinesAnalyticsSink;
using nlohmann::json;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class JsonLinesAnalyticsSinkTest : public testing::Test {
protected:
    testsupport::TempDir dir;
    engine::ManualClock clock{1700000000.5};
};

TEST_F(JsonLinesAnalyticsSinkTest, AppendsOneJsonObjectPerEvent) {
    JsonLinesAnalyticsSink sink(dir.Path(), clock);
    EXPECT_EQ(sink.FilePath(), dir.Path() / "analytics" / "events.jsonl");
    EXPECT_FALSE(std::filesystem::exists(sink.FilePath())) << "nothing is made before the first event";

    sink.LogEvent("events", "Session_start");
    clock.Advance(2.0);
    sink.LogEvent("events", "Update_purchased",
                  AnalyticsParameters{{"Modifier_purchased", std::string("Speed")}, {"Modifier_level", int64_t{4}}});
    sink.LogEvent("design", "Level_up", AnalyticsParameters{{"value", 3.0}, {"first", true}});
    sink.LogError("events", "Cast error", "at Shop.cpp:12");

    const auto lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(sink.LinesWritten(), 4);
    EXPECT_EQ(lines[0],
              R"({"time":1700000000.5,"service":"events","kind":"event","name":"Session_start","parameters":{}})");
    EXPECT_EQ(lines[1], R"({"time":1700000002.5,"service":"events","kind":"event","name":"Update_purchased",)"
                        R"("parameters":{"Modifier_purchased":"Speed","Modifier_level":4}})")
        << "parameters keep the order given";
    const json design = json::parse(lines[2]);
    EXPECT_EQ(design["parameters"]["value"], 3.0);
    EXPECT_EQ(design["parameters"]["first"], true);
    const json error = json::parse(lines[3]);
    EXPECT_EQ(error["kind"], "error");
    EXPECT_EQ(error["message"], "Cast error");
    EXPECT_EQ(error["stackTrace"], "at Shop.cpp:12");
}

TEST_F(JsonLinesAnalyticsSinkTest, AppendsToTheLinesOfEarlierRuns) {
    {
        JsonLinesAnalyticsSink first(dir.Path(), clock);
        first.LogEvent("events", "First_login");
    }
    JsonLinesAnalyticsSink second(dir.Path(), clock);
    second.LogEvent("events", "Session_start");
    const auto lines = ReadLines(second.FilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0])["name"], "First_login");
    EXPECT_EQ(json::parse(lines[1])["name"], "Session_start");
}

TEST_F(JsonLinesAnalyticsSinkTest, ServiceKeysNeverReachTheFile) {
    const std::string key = "A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6";
    JsonLinesAnalyticsSink sink(dir.Path(), clock, {key, ""});
    sink.LogError("events", "attribution refused key " + key, "connect(" + key + ")");
    sink.LogEvent("attribution", "App Open", AnalyticsParameters{{"note", "k=" + key + key}, {key, int64_t{1}}});

    std::ifstream in(sink.FilePath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(key), std::string::npos) << text;
    const auto lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0])["message"], "attribution refused key [redacted]");
    EXPECT_EQ(json::parse(lines[1])["parameters"]["note"], "k=[redacted][redacted]");
}

TEST_F(JsonLinesAnalyticsSinkTest, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    JsonLinesAnalyticsSink sink(dir.Path(), clock);
    sink.LogEvent("events", std::string("bad\xff\xfename"), AnalyticsParameters{{"v", std::string("\xc3")}});
    const auto lines = ReadLines(sink.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(json::accept(lines[0])) << lines[0];
}

TEST_F(JsonLinesAnalyticsSinkTest, UnwritableDirectoryWarnsOnceAndDropsEvents) {
    testsupport::CapturedLog log;
    // A file where the data directory should be: no folder can be made under it.
    std::ofstream(dir / "blocked") << "not a folder";
    JsonLinesAnalyticsSink sink(dir / "blocked", clock);
    sink.LogEvent("events", "Session_start");
    sink.LogEvent("events", "Level_up");
    EXPECT_EQ(sink.LinesWritten(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "events.jsonl"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "an error would be forwarded to analytics again";
}

} // namespace
