/*
 * Checks a sink that appends analytics calls as lines of JSON, with one file per service name
 * under an analytics folder that is made at the first write. On the way to the file the sink
 * refuses unusable service names, blanks out the keys given to its constructor and copes with
 * bytes that are not UTF-8. When the folder cannot be made, events are dropped with a warning. The
 * tests read the files back from a temporary directory of their own.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"

#include "engine/core/Time.h"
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

// getline drops the line end and adds no empty entry after the last one, so the size equals the
// number of lines written.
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
    engine::Time time{.time = 12.5f};
};

TEST_F(JsonLinesAnalyticsSinkTest, AppendsOneJsonObjectPerCallToItsServicesFile) {
    JsonLinesAnalyticsSink sink(dir.Path());
    // The sink reads the clock through this pointer at each call: changing time.time below shows
    // up as 14.5 in the second line.
    sink.SetGameTime(&time);
    EXPECT_EQ(sink.FilePath("events"), dir.Path() / "analytics" / "events.jsonl");
    EXPECT_FALSE(std::filesystem::exists(sink.FilePath("events"))) << "nothing is made before the first event";

    sink.LogEvent("events", "Session_start");
    time.time = 14.5f;
    sink.LogEvent("events", "Update_purchased",
                  AnalyticsParameters{{"Modifier_purchased", std::string("Speed")}, {"Modifier_level", int64_t{4}}});
    sink.LogEvent("design", "Level_up", AnalyticsParameters{{"value", 3.0}, {"first", true}});
    sink.LogError("events", "Cast error", "at Shop.cpp:12");

    const auto lines = ReadLines(sink.FilePath("events"));
    ASSERT_EQ(lines.size(), 3u);
    // Three lines here and one in the design file.
    EXPECT_EQ(sink.LinesWritten(), 4);
    // Compared as exact text, which pins the order of the keys as well as the values. The error
    // line is parsed instead, so its key order is left open.
    EXPECT_EQ(lines[0], R"({"game_time":12.5,"kind":"event","name":"Session_start","parameters":{}})");
    EXPECT_EQ(lines[1], R"({"game_time":14.5,"kind":"event","name":"Update_purchased",)"
                        R"("parameters":{"Modifier_purchased":"Speed","Modifier_level":4}})")
        << "parameters keep the order given";
    const json error = json::parse(lines[2]);
    EXPECT_EQ(error["kind"], "error");
    EXPECT_EQ(error["message"], "Cast error");
    EXPECT_EQ(error["stackTrace"], "at Shop.cpp:12");
    const auto design = ReadLines(sink.FilePath("design"));
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(json::parse(design[0])["parameters"]["value"], 3.0);
    EXPECT_EQ(json::parse(design[0])["parameters"]["first"], true);
}

TEST_F(JsonLinesAnalyticsSinkTest, ServiceNamesThatAreNotPlainWordsAreRefused) {
    testsupport::CapturedLog log;
    JsonLinesAnalyticsSink sink(dir.Path());
    // The name becomes part of a file name, so empty text, path characters and capitals are turned
    // away before any folder is made.
    for (const char* service : {"", "../prefs", "a/b", "Events"})
        sink.LogEvent(service, "Session_start");
    EXPECT_EQ(sink.LinesWritten(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics"));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "service name"), 4);
}

TEST_F(JsonLinesAnalyticsSinkTest, AppendsToTheLinesOfEarlierRuns) {
    {
        // The inner scope destroys this sink before the second one is built, standing in for a run
        // of the program that has ended.
        JsonLinesAnalyticsSink first(dir.Path());
        first.LogEvent("events", "First_login");
    }
    JsonLinesAnalyticsSink second(dir.Path());
    second.LogEvent("events", "Session_start");
    const auto lines = ReadLines(second.FilePath("events"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0])["name"], "First_login");
    EXPECT_EQ(json::parse(lines[1])["name"], "Session_start");
}

TEST_F(JsonLinesAnalyticsSinkTest, ServiceKeysNeverReachTheFile) {
    const std::string key = "A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6";
    JsonLinesAnalyticsSink sink(dir.Path(), {key, ""});
    sink.LogError("events", "attribution refused key " + key, "connect(" + key + ")");
    // The key sits twice in a row within a value and once as a parameter name, which catches a
    // replacement that stops after the first match or skips names.
    sink.LogEvent("attribution", "App Open", AnalyticsParameters{{"note", "k=" + key + key}, {key, int64_t{1}}});

    for (const char* service : {"events", "attribution"}) {
        // Searched as raw text, so a key left in any field would be found.
        std::ifstream in(sink.FilePath(service));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(key), std::string::npos) << text;
    }
    EXPECT_EQ(json::parse(ReadLines(sink.FilePath("events")).at(0))["message"], "attribution refused key [redacted]");
    EXPECT_EQ(json::parse(ReadLines(sink.FilePath("attribution")).at(0))["parameters"]["note"],
              "k=[redacted][redacted]");
}

TEST_F(JsonLinesAnalyticsSinkTest, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    JsonLinesAnalyticsSink sink(dir.Path());
    // 0xff and 0xfe occur nowhere in UTF-8, and 0xc3 opens a two-byte sequence whose second byte
    // is absent.
    sink.LogEvent("events", std::string("bad\xff\xfename"), AnalyticsParameters{{"v", std::string("\xc3")}});
    const auto lines = ReadLines(sink.FilePath("events"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(json::accept(lines[0])) << lines[0];
}

TEST_F(JsonLinesAnalyticsSinkTest, UnwritableDirectoryWarnsOnceAndDropsEvents) {
    testsupport::CapturedLog log;
    // A file where the data directory should be: no folder can be made under it.
    std::ofstream(dir / "blocked") << "not a folder";
    JsonLinesAnalyticsSink sink(dir / "blocked");
    sink.LogEvent("events", "Session_start");
    sink.LogEvent("events", "Level_up");
    EXPECT_EQ(sink.LinesWritten(), 0);
    // Both events are lost, yet the second adds no warning of its own.
    EXPECT_EQ(log.Count(engine::LogType::Warning, "events.jsonl"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "an error would be forwarded to analytics again";
}

} // namespace
