/*
 * Starts the built command as a separate process and judges it from outside, by its exit status,
 * its output, its error text and the files it leaves. The fixture holds a temporary directory, and
 * Run passes it on as the data directory through RunIn, so the commands of one test share a store
 * and their order matters: what one saves, the next one reads. Tests that need other surroundings,
 * such as an empty data directory or no display, build their command line themselves. Lines and
 * ReadFile turn output and files into values to compare, in places byte for byte.
 */
#include "tests/support/CommandRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The test framework builds a new fixture object for every test, so no test sees a store that
// another one wrote, while several runs inside one test do share it.
class DeephaulCommand : public testing::Test {
protected:
    // Runs the command with `arguments` and the data directory `dataDir`.
    testsupport::CommandResult RunIn(const std::filesystem::path& dataDir, const std::string& arguments) {
        // The line is read by a shell: the quotes keep a path with spaces in one piece, so the
        // path itself must hold no single quote, and `arguments` goes in as it is, so callers
        // quote their own. The error file stays in the fixture's directory even when `dataDir` is
        // another one, so a test that counts the entries of `dataDir` does not find it there.
        return testsupport::RunCommand(std::string(DEEPHAUL_BINARY) + " " + arguments + " --data-dir '" +
                                           dataDir.string() + "'",
                                       dir.Path() / "stderr.txt");
    }
    testsupport::CommandResult Run(const std::string& arguments) { return RunIn(dir.Path(), arguments); }
    // A closing newline adds no empty last line: "a\nb\n" gives two lines and an empty text gives
    // none, so the counts in the tests are counts of printed lines. Blank lines in between are
    // kept.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before the next command starts.
    void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir.Path() / name) << text; }
    // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string and no error, so a test that compares two files needs some other proof that
    // they exist.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempDir dir;
};

TEST_F(DeephaulCommand, EconomyTableHasOneLinePerKindBoatAndLevel) {
    const auto result = Run("economy table");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = Lines(result.out);
    // 30 kinds, 6 boats and 30 levels make 5400 lines. The first and last lines show the order of
    // the columns and their ends: levels run from 1 to 30, boats from 0 to 5.
    ASSERT_EQ(lines.size(), 30u * 6u * 30u);
    EXPECT_EQ(lines.front(), "Catching_Speed\t1\t0\t5\t16");
    EXPECT_EQ(lines.back(), "Empty\t30\t5\t0\t0");

    // Both ends of a range are included: 2-3 is two levels and 1-1 is one boat, which leaves 30 *
    // 2 = 60 lines. The level changes before the kind does, so the first two lines are levels 2
    // and 3 of the same kind.
    const auto narrow = Lines(Run("economy table --levels 2-3 --boat 1-1").out);
    ASSERT_EQ(narrow.size(), 30u * 2u);
    // 14 letters of the kind, a tab, the level, a tab and the boat make 18 characters; the numbers
    // after them are left out of this check.
    EXPECT_EQ(narrow[0].substr(0, 18), "Catching_Speed\t2\t1");
    EXPECT_EQ(narrow[1].substr(0, 18), "Catching_Speed\t3\t1");
}

TEST_F(DeephaulCommand, BadArgumentsFailOnStandardError) {
    // In order: a range that runs backwards, a boat that is not a number, a negative amount, a
    // missing level, a key without a value, a key with two values of different types, and an
    // unknown verb.
    for (const char* arguments :
         {"economy table --levels 9-1", "economy table --boat x", "economy format -5", "economy offers",
          "prefs set KEY", "prefs set KEY --int 1 --string a", "nosuchverb"}) {
        SCOPED_TRACE(arguments);
        const auto result = Run(arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_FALSE(result.err.empty());
    }
}

TEST_F(DeephaulCommand, EconomyFormatOffersAndReward) {
    // 999 is the last amount here printed in full, and 1500 shortens to 1.5K. The last argument is
    // the largest unsigned 64-bit number, about 18.4 * 10^18, so parsing and formatting must both
    // reach the very top of the range.
    EXPECT_EQ(Run("economy format 0 999 1500 18446744073709551615").out, "0\n999\n1.5K\n18.4Qi\n");
    const auto offers = Lines(Run("economy offers --level 5").out);
    ASSERT_EQ(offers.size(), 11u);
    EXPECT_EQ(offers.front(), "None\t0\t0");
    EXPECT_EQ(offers[1].substr(0, 5), "Soft\t");
    EXPECT_EQ(Run("economy reward --speed 3 --rods 2").status, 0);
}

TEST_F(DeephaulCommand, PrefsSetGetListDeleteReachTheFile) {
    // This has to run before the first set, which makes the store: a listing of nothing succeeds
    // with empty output and leaves no file behind.
    EXPECT_EQ(Run("prefs list").out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite")) << "looking must not create the store";
    ASSERT_EQ(Run("prefs set COUNT --int 42").status, 0);
    ASSERT_EQ(Run("prefs set RATIO --float 0.25").status, 0);
    // The C++ literal puts a real tab into the value. The listing prints it as a backslash and a
    // t, since a raw tab would look like one more column.
    ASSERT_EQ(Run("prefs set NAME --string 'a\tb'").status, 0);
    EXPECT_EQ(Run("prefs get COUNT").out, "42\n");
    // The lines come in key order, not in the order of the sets: NAME was stored last but stands
    // before RATIO. 0.25 has an exact binary form, so it prints back unchanged.
    EXPECT_EQ(Run("prefs list").out, "COUNT\tint\t42\nNAME\tstring\ta\\tb\nRATIO\tfloat\t0.25\n");
    ASSERT_EQ(Run("prefs delete COUNT").status, 0);
    const auto missing = Run("prefs get COUNT");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "deephaul: no such key: COUNT\n");
    // The key went with the first delete, so a second one is a failure and not a silent success.
    EXPECT_EQ(Run("prefs delete COUNT").status, 1);
}

TEST_F(DeephaulCommand, SaveExportImportRoundTripAndMalformedFilesChangeNothing) {
    // Nothing has been saved yet, so this shows the defaults. The check below uses rfind with
    // position 0, which can match at the very start only, as a test for a prefix.
    const auto fresh = Run("save show");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    // A new player stands at the submarine's authored start.
    EXPECT_EQ(fresh.out.rfind(R"({"AccountLevel":0,"BoatLevel":1,"PlayerPosition":[0.0,10.0],"MaxExp":)", 0), 0u);

    // The file names just a few currencies and modifiers. 4.5 and -6.0 have exact binary forms, so
    // the position can be looked for as text after the round trip.
    WriteFile("progress.json", R"({"AccountLevel":2,"BoatLevel":3,"PlayerPosition":[4.5,-6.0],)"
                               R"("Currencies":{"Soft":1234,"Hard":7},"Modifiers":{"Speed":5}})");
    ASSERT_EQ(Run("save import '" + (dir.Path() / "progress.json").string() + "'").status, 0);
    // Kept as the reference for the rest of the test: the export must equal it, and the refused
    // import must leave it as it is.
    const std::string imported = Run("save show").out;
    EXPECT_NE(imported.find(R"("AccountLevel":2,"BoatLevel":3,"PlayerPosition":[4.5,-6.0])"), std::string::npos);
    EXPECT_NE(imported.find(R"("Soft":1234,"Hard":7)"), std::string::npos);
    EXPECT_NE(imported.find(R"("Speed":5)"), std::string::npos);

    ASSERT_EQ(Run("save export '" + (dir.Path() / "copy.json").string() + "'").status, 0);
    std::ifstream copy(dir.Path() / "copy.json");
    std::ostringstream copied;
    copied << copy.rdbuf();
    // The exported file and the printed save are the same text to the last byte, closing newline
    // included.
    EXPECT_EQ(copied.str(), imported);

    // Only the first field has the wrong type. The error must name that field, and the save
    // printed afterwards must match the earlier one in full, so an import is taken as a whole or
    // not at all.
    WriteFile("broken.json", R"({"AccountLevel":"two","BoatLevel":3})");
    const auto rejected = Run("save import '" + (dir.Path() / "broken.json").string() + "'");
    EXPECT_EQ(rejected.status, 1);
    EXPECT_NE(rejected.err.find("AccountLevel: expected a 32-bit integer; nothing was changed"), std::string::npos);
    EXPECT_EQ(Run("save show").out, imported);
}

TEST_F(DeephaulCommand, WithoutADisplayTheWindowSaysWhatToDoInOneLine) {
    // Run is not used because `env` has to stand before the binary. The video driver variable is
    // removed with the two display variables, since a driver forced through it could let the
    // window open on a machine without a display.
    const auto result =
        testsupport::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(DEEPHAUL_BINARY) +
                                    " --data-dir '" + dir.Path().string() + "'",
                                dir.Path() / "stderr.txt");
    EXPECT_EQ(result.status, 1);
    // Counting newlines holds the message to a single line, and the two checks after it make sure
    // that line names both ways on: the simulation and a virtual display.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("deephaul sim"), std::string::npos);
    EXPECT_NE(result.err.find("xvfb-run"), std::string::npos);
}

TEST_F(DeephaulCommand, SimReportsItsCountersAndRepeatsItselfFromTheSameSeed) {
    // A fixed seed makes the run repeatable, and --fresh keeps the store out of it, so the second
    // run below starts from the same state as this one.
    const auto first = Run("sim --minutes 1 --seed 3 --fresh");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto lines = Lines(first.out);
    std::vector<std::string> names;
    for (const std::string& line : lines)
        names.push_back(line.substr(0, line.find(':')));
    // The order is part of the check, and the lines below are picked by position: index 2 is the
    // catches and index 10 the errors. A counter added before them shifts those indexes, and
    // sim_speed has to stay last because the comparison drops the last line.
    EXPECT_EQ(names, (std::vector<std::string>{"game_seconds",
                                               "frames",
                                               "catches",
                                               "deliveries",
                                               "account_level",
                                               "exp",
                                               "soft",
                                               "cargo_weight",
                                               "deaths",
                                               "bites",
                                               "errors",
                                               "hard",
                                               "secondary_big",
                                               "secondary_small",
                                               "boat_level",
                                               "upgrades_bought",
                                               "farm_soft",
                                               "walls_open",
                                               "level_Catching_Speed",
                                               "level_Capacity",
                                               "level_Catching_Rods",
                                               "level_Speed",
                                               "level_Catching_Radius",
                                               "level_Hp",
                                               "level_Group_Catching",
                                               "level_Catchers",
                                               "level_Catchers_Catching_Speed",
                                               "level_Delivers",
                                               "level_Delivers_Capacity",
                                               "level_Extra_Speed",
                                               "level_Extra_Capacity",
                                               "level_Extra_Hp",
                                               "level_Extra_Catching_Speed",
                                               "level_Extra_Currency_Income",
                                               "level_Extra_Decrease_Damage",
                                               "level_Extra_Slowdown_Enemy",
                                               "level_Extra_Hp_Regen",
                                               "level_Extra_Exp_Income",
                                               "level_Extra_Mining_Speed",
                                               "level_Extra_Catching_Radius",
                                               "level_Bonus_Exp_Income",
                                               "level_Bonus_Catching_Speed",
                                               "level_Bonus_Resources_Income",
                                               "level_Farm_1_Income",
                                               "level_Farm_1_Capacity",
                                               "level_Farm_2_Income",
                                               "level_Farm_2_Capacity",
                                               "level_Empty",
                                               "ads_interstitial",
                                               "ads_rewarded",
                                               "ad_rewards_paid",
                                               "runner_deliveries",
                                               "catcher_deliveries",
                                               "daily_gifts",
                                               "sim_speed"}));
    EXPECT_EQ(lines[0], "game_seconds: 60.00");
    // 60 game seconds in 3600 frames is a fixed step of 1/60 second, whatever the speed of the
    // machine.
    EXPECT_EQ(lines[1], "frames: 3600");
    EXPECT_NE(lines[2], "catches: 0");
    EXPECT_EQ(lines[10], "errors: 0");

    const auto again = Run("sim --minutes 1 --seed 3 --fresh");
    // Takes its report by value, so dropping the last line leaves `lines` whole. That line,
    // sim_speed, is the one value allowed to differ between two runs of the same seed.
    auto withoutSpeed = [](std::vector<std::string> report) {
        report.pop_back();
        return report;
    };
    EXPECT_EQ(withoutSpeed(Lines(again.out)), withoutSpeed(lines));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite")) << "--fresh must not touch the store";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "services.json")) << "nor the settings";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics")) << "nor write analytics";
}

// Keys and identifiers of the right shapes that no text of the game would hold by chance.
const std::string CanarySdkKey = "CANARY_SDK_KEY_" + std::string(71, 'q');
// Used in this order for the Android interstitial, Android rewarded, iOS interstitial and iOS
// rewarded units. They do not contain the word CANARY, so the test has to search for each of them
// by itself.
const std::string CanaryUnits[] = {"c0ffee00cafe0001", "c0ffee00cafe0002", "c0ffee00cafe0003", "c0ffee00cafe0004"};
const std::string CanaryApiKey = "CANARYATTRIBUTIONKEY000000000001";

TEST_F(DeephaulCommand, ServiceKeysNeverLeaveTheSettingsFile) {
    struct Case {
        const char* label;
        std::string sdkKey;
        std::string apiKey;
        // The texts that must not turn up outside the settings file. The bare word CANARY begins
        // both keys, so it also finds a key that was cut short before it was printed.
        std::vector<std::string> canaries;
    };
    // Once as working keys, once as keys of the wrong shape that the warnings must not quote.
    const Case cases[] = {
        {"keys in use",
         CanarySdkKey,
         CanaryApiKey,
         {"CANARY", CanaryUnits[0], CanaryUnits[1], CanaryUnits[2], CanaryUnits[3]}},
        {"keys refused", "CANARY-SDK-KEY-TOO-SHORT", "CANARY-API-KEY", {"CANARY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A directory of its own for each case, so the files searched were all written under that
        // case's keys.
        testsupport::TempDir data;
        std::ofstream(data / "services.json")
            << R"({"Advertising": {"SdkKey": ")" << c.sdkKey << R"(", "AndroidInterstitialUnitId": ")" << CanaryUnits[0]
            << R"(", "AndroidRewardedUnitId": ")" << CanaryUnits[1] << R"(", "IosInterstitialUnitId": ")"
            << CanaryUnits[2] << R"(", "IosRewardedUnitId": ")" << CanaryUnits[3]
            << R"(", "LoadFailShare": 0.5}, "Attribution": {"ApiKey": ")" << c.apiKey << R"("}})";
        // Runs without --fresh on purpose: a fresh run writes no analytics, and there would be no
        // such files to search.
        const auto result = RunIn(data.Path(), "sim --minutes 15 --seed 4");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("ad_rewards_paid: "), std::string::npos);
        std::vector<std::filesystem::path> files;
        // The search goes into subfolders because the analytics files lie in one. The settings
        // file is left out as the one place where the keys belong.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
            if (entry.is_regular_file() && entry.path().filename() != "services.json") files.push_back(entry.path());
        }
        // Without this, a run that wrote no analytics would pass the search below with nothing
        // searched.
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const auto& path) {
            return path.parent_path().filename() == "analytics";
        })) << "the analytics files were written";
        for (const std::string& canary : c.canaries) {
            EXPECT_EQ(result.out.find(canary), std::string::npos) << canary << " in the output";
            EXPECT_EQ(result.err.find(canary), std::string::npos) << canary << " in the errors";
            for (const auto& path : files)
                EXPECT_EQ(ReadFile(path).find(canary), std::string::npos) << canary << " in " << path;
        }
    }
}

// The balancing report: a sim writes its four files, and a balance over seeds plays each seed as
// the sim of that seed does.
TEST_F(DeephaulCommand, SimAndBalanceWriteTheirReports) {
    const std::filesystem::path single = dir.Path() / "single";
    const auto sim = Run("sim --minutes 1 --seed 2 --fresh --strategy payback --report '" + single.string() + "'");
    ASSERT_EQ(sim.status, 0) << sim.err;
    // The second run has no strategy and no report, yet prints as many lines: the report goes to
    // its folder and not into the output.
    EXPECT_EQ(Lines(sim.out).size(), Lines(Run("sim --minutes 1 --seed 2 --fresh").out).size())
        << "the report adds no lines";
    for (const char* name : {"timeline.csv", "milestones.csv", "purchases.csv", "report.html"})
        EXPECT_TRUE(std::filesystem::is_regular_file(single / name)) << name;
    EXPECT_EQ(Lines(ReadFile(single / "timeline.csv")).size(), 3u) << "a header and minutes 0 and 1";

    const std::filesystem::path seeds = dir.Path() / "seeds";
    // Started without a data directory, so it cannot go through Run, which adds one to every
    // command.
    const auto balance = testsupport::RunCommand(std::string(DEEPHAUL_BINARY) +
                                                     " balance --minutes 1 --seeds 2 --strategy payback --report '" +
                                                     seeds.string() + "'",
                                                 dir.Path() / "stderr.txt");
    ASSERT_EQ(balance.status, 0) << balance.err;
    const auto lines = Lines(balance.out);
    // An assertion and not an expectation, because the lines at index 0 and 2 are read next.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "seeds: 2");
    EXPECT_EQ(lines[2], "strategy: payback");
    // The newlines on both sides make this match a whole line, not the end of a longer name or the
    // start of a larger number.
    EXPECT_NE(balance.out.find("\nerrors: 0\n"), std::string::npos) << balance.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(seeds / "report.html"));
    // ReadFile gives an empty text for a missing file, so two missing files would be equal; the
    // count of three lines above has already shown that the single run's table is there.
    EXPECT_EQ(ReadFile(seeds / "seed-2" / "timeline.csv"), ReadFile(single / "timeline.csv"));

    // A strategy name that is not known and an empty report folder are both refused.
    for (const char* arguments : {"sim --minutes 1 --fresh --strategy greedy", "sim --minutes 1 --fresh --report ''"}) {
        SCOPED_TRACE(arguments);
        EXPECT_NE(Run(arguments).status, 0);
    }
}

TEST_F(DeephaulCommand, SimWithoutFreshCarriesProgressInTheStore) {
    // No seed is given, so the check below asks only for some soft currency in the store and not
    // for an exact amount.
    ASSERT_EQ(Run("sim --minutes 0.5").status, 0);
    const std::string saved = Run("save show").out;
    // The comma after the zero ties the match to a value of exactly 0.
    EXPECT_EQ(saved.find(R"("Soft":0,)"), std::string::npos) << saved;
}

TEST_F(DeephaulCommand, LookingAtAStoreThatCannotBeReadFailsAndChangesNothing) {
    WriteFile("not-a-dir", "a file given as the data directory");
    for (const char* verb : {"save show", "prefs list", "prefs get KEY"}) {
        SCOPED_TRACE(verb);
        const auto result = RunIn(dir.Path() / "not-a-dir", verb);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("not a directory"), std::string::npos) << result.err;
    }

    const std::filesystem::path data = dir.Path() / "damaged";
    std::filesystem::create_directories(data);
    // An SQLite file begins with a fixed text header, so 5000 equal bytes cannot pass for a
    // database.
    const std::string garbage(5000, '\x7f');
    std::ofstream(data / "prefs.sqlite", std::ios::binary) << garbage;
    for (const char* verb : {"save show", "prefs list"}) {
        SCOPED_TRACE(verb);
        const auto result = RunIn(data, verb);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("not a readable preference store"), std::string::npos) << result.err;
    }
    // Looking must not repair or replace anything: the bytes stay the same, and the file is still
    // the only entry in the folder, with no renamed copy or log beside it.
    EXPECT_EQ(ReadFile(data / "prefs.sqlite"), garbage);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1) << "nothing moved aside or added";
}

TEST_F(DeephaulCommand, SimOnAStoreThatCannotBeWrittenStillReportsAndSaysSoSparingly) {
    const std::filesystem::path data = dir.Path() / "blocked";
    // A directory stands where the store file should be, so it cannot be opened as a database, and
    // the folder inside it keeps a plain remove from clearing it away. Unlike missing write
    // permission, this also stops a run as root.
    std::filesystem::create_directories(data / "prefs.sqlite" / "inside");
    const auto result = RunIn(data, "sim --minutes 1");
    EXPECT_EQ(result.status, 1) << "the progress was not saved";
    // The full report in spite of the failed save: 18 counters, 30 upgrade levels and 7 closing
    // lines make 55.
    EXPECT_EQ(Lines(result.out).size(), 55u) << result.out;
    // The bound keeps repeated failures to save from printing a line each time.
    EXPECT_LE(std::count(result.err.begin(), result.err.end(), '\n'), 4) << result.err;
    EXPECT_NE(result.err.find("could not be saved"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_directory(data / "prefs.sqlite" / "inside"));
}

TEST_F(DeephaulCommand, NumbersOutOfRangeAndAnEmptyDataDirectoryAreRefused) {
    // 1e17 and 1e308 are valid numbers but far too large, and zero minutes is refused as well. nan
    // needs its own care: every comparison with it is false, so a test for "too small or too
    // large" alone would let it through.
    for (const char* arguments : {"sim --minutes 1e17", "sim --minutes nan", "sim --minutes 1e308", "sim --minutes 0",
                                  "screenshot --out shot.png --seconds 1e308", "screenshot --out shot.png --seconds -1"}) {
        SCOPED_TRACE(arguments);
        const auto result = Run(arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find("expected a number"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    for (const char* verb : {"sim --minutes 1 --fresh", "save show", "prefs list"}) {
        SCOPED_TRACE(verb);
        // Built by hand because Run would add a data directory of its own. Even a --fresh run
        // refuses an empty one.
        const auto result =
            testsupport::RunCommand(std::string(DEEPHAUL_BINARY) + " " + verb + " --data-dir ''", dir.Path() / "err.txt");
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find("--data-dir"), std::string::npos) << result.err;
    }
}

TEST_F(DeephaulCommand, OutputIntoAMissingFolderNamesItAndLeavesNothing) {
    // Two levels are missing, so the error has to name the folder meant to hold the file, and the
    // last check looks for the upper level to show that neither was made.
    const std::filesystem::path missing = dir.Path() / "no" / "such";
    const auto exported = Run("save export '" + (missing / "progress.json").string() + "'");
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err, "deephaul: " + missing.string() + ": no such folder\n");

    // Before any play: the folder check comes first, with or without a display.
    const auto shot = Run("screenshot --fresh --out '" + (missing / "shot.png").string() + "'");
    EXPECT_EQ(shot.status, 1);
    EXPECT_NE(shot.err.find(missing.string() + ": no such folder"), std::string::npos) << shot.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no"));
}

TEST_F(DeephaulCommand, StoredTextIsPrintedWithItsControlCharactersEscaped) {
    // A newline and an escape code inside a stored list, as a hand-edited store might hold.
    ASSERT_EQ(Run("prefs set MODIFIERS_KEY --string \"$(printf '2,x\\n[error] fake\\033[31m,')\"").status, 0);
    const auto shown = Run("save show");
    ASSERT_EQ(shown.status, 0) << shown.err;
    // One warning, one line: a raw newline from the stored text would split it and make its second
    // half look like a message of its own.
    EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 1) << shown.err;
    EXPECT_EQ(shown.err.find('\x1b'), std::string::npos) << "no raw escape code";
    EXPECT_NE(shown.err.find("x\\n[error] fake\\x1B[31m"), std::string::npos) << shown.err;
    // The first item, 2, is still used, and the unreadable second one falls back to level 1, so a
    // bad item does not spoil the one before it.
    EXPECT_NE(shown.out.find(R"("Catching_Speed":2,"Capacity":1,)"), std::string::npos) << shown.out;

    const auto value = Run("prefs get MODIFIERS_KEY");
    // The newline at the end is the command's own; the stored one shows as a backslash and an n.
    EXPECT_EQ(value.out, "2,x\\n[error] fake\\x1B[31m,\n");
    const auto listed = Run("prefs list");
    EXPECT_EQ(listed.out, "MODIFIERS_KEY\tstring\t2,x\\n[error] fake\\x1B[31m,\n");
}

} // namespace
