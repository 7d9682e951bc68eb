#include "engine/store/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/store/FaultVfs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PreferenceKind;
using engine::PreferenceValue;
using Store = engine::PreferenceStore;

// Collects log messages (unprinted) while alive.
struct LogCapture {
    struct Message {
        LogType type;
        std::string text;
    };
    std::vector<Message> messages;
    engine::ScopedLogHook hook{[this](std::string_view text, std::string_view, LogType type) {
        messages.push_back({type, std::string(text)});
    }};

    LogCapture() { engine::Log::SetMuted(true); }
    ~LogCapture() { engine::Log::SetMuted(false); }

    bool Has(LogType type, const std::string& part, const std::string& otherPart = {}) const {
        for (const Message& message : messages) {
            if (message.type == type && message.text.find(part) != std::string::npos &&
                message.text.find(otherPart) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// A connection of the test's own, as another program (or the sqlite3 tool) would open the file.
class RawDatabase {
public:
    RawDatabase(const fs::path& file, int flags) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &_db, flags, nullptr), SQLITE_OK);
    }
    ~RawDatabase() { sqlite3_close(_db); }

    void Exec(const char* sql) {
        EXPECT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    }

    // First column of the first row as text ("" when there is no row).
    std::string Text(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
        std::string text;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return text;
    }

private:
    sqlite3* _db = nullptr;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Values compare by kind and, for floats, by bit pattern, so -0.0 and 0.0 differ.
void ExpectSameValue(const PreferenceValue& actual, const PreferenceValue& expected) {
    ASSERT_EQ(actual.index(), expected.index());
    if (const float* real = std::get_if<float>(&expected)) {
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(actual)), std::bit_cast<uint32_t>(*real));
    } else {
        EXPECT_EQ(actual, expected);
    }
}

// Writes a store of ours holding "level" = 7.
void WriteGoodStore(const fs::path& file) {
    Store store = Store::Open(file);
    store.SetInt("level", 7);
    ASSERT_TRUE(store.Save());
}

class PreferenceStore : public testing::Test {
protected:
    void SetUp() override {
        _dir = _root / "store"; // the folders do not exist yet
        _file = _dir / "data" / "prefs.db";
    }

    testsupport::TempDir _root;
    fs::path _dir;
    fs::path _file;
};

TEST_F(PreferenceStore, ValuesAreReadableAtOnceButReachTheFileOnlyAtSave) {
    {
        Store abandoned = Store::Open(_file);
        abandoned.SetInt("lost", 1);
    }
    EXPECT_TRUE(fs::exists(_file));

    Store writer = Store::Open(_file);
    EXPECT_FALSE(writer.HasKey("lost")) << "a store dropped without Save must not write";
    writer.SetInt("ACCOUNT_LEVEL_KEY", 7);
    writer.SetFloat("PLAYER_POS_X_KEY", 1.5f);
    writer.SetString("MODIFIERS_KEY", "2,3,");
    EXPECT_EQ(writer.GetInt("ACCOUNT_LEVEL_KEY", 0), 7);
    EXPECT_EQ(writer.GetFloat("PLAYER_POS_X_KEY", 0.0f), 1.5f);
    EXPECT_EQ(writer.GetString("MODIFIERS_KEY", ""), "2,3,");
    EXPECT_TRUE(Store::Open(_file).Entries().empty());

    LogCapture log;
    ASSERT_TRUE(writer.Save());
    EXPECT_FALSE(writer.HasUnsavedChanges());
    EXPECT_TRUE(writer.Save()) << "a save without changes succeeds";

    Store reader = Store::Open(_file);
    EXPECT_EQ(reader.GetInt("ACCOUNT_LEVEL_KEY", 0), 7);
    EXPECT_EQ(reader.GetFloat("PLAYER_POS_X_KEY", 0.0f), 1.5f);
    EXPECT_EQ(reader.GetString("MODIFIERS_KEY", ""), "2,3,");
    EXPECT_EQ(reader.Entries().size(), 3u);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(PreferenceStore, EveryKindRoundTripsExactly) {
    std::string allBytes; // every byte but NUL, so also text that is not valid UTF-8
    for (int byte = 1; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    const std::vector<std::pair<std::string, PreferenceValue>> cases = {
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.minusOne", int32_t{-1}},
        {"int.zero", int32_t{0}},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.smallestNormal", std::numeric_limits<float>::min()},
        {"float.smallestSubnormal", std::numeric_limits<float>::denorm_min()},
        {"float.negativeZero", -0.0f},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.minusInfinity", -std::numeric_limits<float>::infinity()},
        {"float.tenth", 0.1f},
        {"float.whole", 3.0f},
        {"text.empty", std::string()},
        {"text.utf8", std::string("Tiefsee \xE6\xB7\xB1\xE6\xB5\xB7 \xF0\x9F\x90\x9F")},
        {"text.allBytes", allBytes},
        {"text.long", std::string(200000, 'x')},
        {"text.sql", std::string("'); DELETE FROM preferences; --")},
        {"a'b\"; DROP TABLE preferences; --", int32_t{42}},
        {"", std::string("empty key")},
        {"\xE6\xB7\xB1", 1.25f},
    };
    {
        Store writer = Store::Open(_file);
        for (const auto& [key, value] : cases) {
            if (const int32_t* number = std::get_if<int32_t>(&value)) writer.SetInt(key, *number);
            if (const float* real = std::get_if<float>(&value)) writer.SetFloat(key, *real);
            if (const std::string* text = std::get_if<std::string>(&value)) writer.SetString(key, *text);
        }
        ASSERT_TRUE(writer.Save());
    }

    Store reader = Store::Open(_file);
    std::map<std::string, PreferenceValue> expected(cases.begin(), cases.end());
    std::vector<engine::PreferenceEntry> entries = reader.Entries();
    ASSERT_EQ(entries.size(), expected.size());
    auto want = expected.begin();
    for (const engine::PreferenceEntry& entry : entries) {
        SCOPED_TRACE("key '" + want->first + "'");
        EXPECT_EQ(entry.key, want->first) << "entries are listed in key order";
        EXPECT_EQ(entry.kind, static_cast<PreferenceKind>(want->second.index() + 1));
        EXPECT_EQ(reader.KindOf(entry.key), entry.kind);
        ExpectSameValue(entry.value, want->second);
        ++want;
    }
}

TEST_F(PreferenceStore, AnotherKindReplacesTheValueAndTheWrongKindReadsTheDefault) {
    {
        Store writer = Store::Open(_file);
        writer.SetInt("k", 5);
        writer.SetString("k", "five");
        ASSERT_TRUE(writer.Save());
    }
    Store store = Store::Open(_file);
    EXPECT_EQ(store.KindOf("k"), PreferenceKind::String);
    EXPECT_EQ(store.GetString("k", ""), "five");
    EXPECT_EQ(store.Entries().size(), 1u);
    {
        LogCapture log;
        EXPECT_EQ(store.GetInt("k", -3), -3);
        EXPECT_EQ(store.GetFloat("k", 0.5f), 0.5f);
        EXPECT_TRUE(log.Has(LogType::Warning, "'k'"));
    }

    store.SetFloat("k", 2.5f);
    {
        LogCapture log;
        store.SetFloat("k", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(log.Has(LogType::Assert, "NaN")) << "SQLite would store NaN as NULL";
    }
    ASSERT_TRUE(store.Save());
    Store reader = Store::Open(_file);
    EXPECT_EQ(reader.KindOf("k"), PreferenceKind::Float);
    EXPECT_EQ(reader.GetFloat("k", 0.0f), 2.5f);
    EXPECT_EQ(reader.KindOf("missing"), std::nullopt);
}

TEST_F(PreferenceStore, DeletesReachTheFileOnlyAtSave) {
    Store store = Store::Open(_file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(Store::Open(_file).HasKey("a"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Store::Open(_file).Entries().size(), 2u);
    EXPECT_FALSE(Store::Open(_file).HasKey("a"));

    store.DeleteAll();
    store.SetInt("d", 4);
    EXPECT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(Store::Open(_file).Entries().size(), 2u);
    ASSERT_TRUE(store.Save());
    std::vector<engine::PreferenceEntry> entries = Store::Open(_file).Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "d");

    store.DeleteAll();
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(Store::Open(_file).Entries().empty());
}

TEST_F(PreferenceStore, FailedSaveWritesNothingAndKeepsTheChangesForARetry) {
    Store store = Store::Open(_file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    RawDatabase other(_file, SQLITE_OPEN_READWRITE);
    other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'poison' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.SetInt("a", 2); // written before the refused key, so it must be rolled back
    store.SetString("poison", "x");
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Has(LogType::Error, _file.string(), "refused"));
    }
    EXPECT_EQ(other.Text("SELECT value FROM preferences WHERE key = 'a'"), "1");
    EXPECT_EQ(other.Text("SELECT count(*) FROM preferences"), "1");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a", 0), 2);

    other.Exec("DROP TRIGGER refuse");
    ASSERT_TRUE(store.Save());
    Store reader = Store::Open(_file);
    EXPECT_EQ(reader.GetInt("a", 0), 2);
    EXPECT_EQ(reader.GetString("poison", ""), "x");
}

TEST_F(PreferenceStore, FileIsInWalModeAndMarkedAsOurs) {
    Store store = Store::Open(_file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    RawDatabase reader(_file, SQLITE_OPEN_READONLY);
    EXPECT_EQ(reader.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(reader.Text("PRAGMA application_id"), std::to_string(0x44485053));
    EXPECT_EQ(reader.Text("PRAGMA user_version"), "1");
    EXPECT_EQ(reader.Text("SELECT value FROM preferences WHERE key = 'a'"), "1");
}

TEST_F(PreferenceStore, SavingInTheBackgroundNeverWaitsForTheDisk) {
    WriteGoodStore(_file); // so that opening it writes nothing
    testsupport::FaultVfs vfs;
    Store store = Store::Open(_file);
    vfs.holdWrites = true; // a disk that does not answer
    for (int level = 1; level <= 3; ++level) {
        store.SetInt("level", level);
        EXPECT_TRUE(store.SaveInBackground());
    }
    EXPECT_EQ(Store::OpenReadOnly(_file).GetInt("level", 0), 7) << "the write is still held";
    EXPECT_EQ(store.GetInt("level", 0), 3);
    EXPECT_FALSE(vfs.WroteOnThisThread()) << "the saving thread never touches the file";

    vfs.holdWrites = false;
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(Store::OpenReadOnly(_file).GetInt("level", 0), 3);
    EXPECT_FALSE(vfs.WroteOnThisThread()) << "even a waiting save is written by the store's own thread";
}

TEST_F(PreferenceStore, ChangesHandedOverAreWrittenBeforeTheStoreCloses) {
    {
        Store store = Store::Open(_file);
        store.SetInt("handed", 1);
        EXPECT_TRUE(store.SaveInBackground());
        store.SetInt("dropped", 2); // set after the last save: not handed over
    }
    Store reader = Store::OpenReadOnly(_file);
    EXPECT_EQ(reader.GetInt("handed", 0), 1);
    EXPECT_FALSE(reader.HasKey("dropped"));
}

TEST_F(PreferenceStore, EntryThatDoesNotMatchItsKindIsIgnoredWithAWarning) {
    {
        Store store = Store::Open(_file);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    RawDatabase(_file, SQLITE_OPEN_READWRITE)
        .Exec("INSERT INTO preferences VALUES ('text as int', 1, 'x'), ('too big', 1, 5000000000), "
              "('unknown kind', 9, 1), ('too big float', 2, 1e300)");

    LogCapture log;
    Store store = Store::Open(_file);
    for (const char* key : {"text as int", "too big", "unknown kind", "too big float"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_TRUE(log.Has(LogType::Warning, _file.string(), "'" + std::string(key) + "'"));
    }
    EXPECT_EQ(store.GetInt("good", 0), 1);
}

// Each writes a file at the path that SQLite itself reports as not a database or malformed.
struct DamagedCase {
    const char* name;
    void (*write)(const fs::path& file);
};

const DamagedCase DamagedCases[] = {
    {"garbage",
     [](const fs::path& file) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i)
             bytes += static_cast<char>((i * 7919) % 251);
         WriteBytes(file, bytes);
     }},
    {"damaged key index",
     [](const fs::path& file) {
         WriteGoodStore(file);
         // Page 3 is the index of the primary key: reading the table alone would not notice, but
         // every later save would fail on it.
         std::string bytes = ReadBytes(file);
         ASSERT_GE(bytes.size(), 3u * 4096u);
         bytes.replace(2 * 4096, 4096, 4096, '\xff');
         WriteBytes(file, bytes);
     }},
};

TEST_F(PreferenceStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const DamagedCase& damaged : DamagedCases) {
        SCOPED_TRACE(damaged.name);
        const fs::path file = _dir / damaged.name / "prefs.db";
        // The second round finds the first aside name taken and uses the next.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            fs::create_directories(file.parent_path());
            fs::remove(file);
            damaged.write(file);
            const std::string original = ReadBytes(file);
            const fs::path aside = file.string() + ".corrupt-" + std::to_string(round);

            LogCapture log;
            Store store = Store::Open(file);
            EXPECT_TRUE(log.Has(LogType::Error, file.string() + "'", aside.string()));
            EXPECT_EQ(store.Access(), engine::StoreAccess::ReadWrite);
            EXPECT_TRUE(store.Entries().empty());
            EXPECT_TRUE(ReadBytes(aside) == original) << "the file moved aside must keep its bytes";
            EXPECT_FALSE(fs::exists(aside.string() + "-wal"));

            store.SetInt("fresh", round);
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(Store::Open(file).GetInt("fresh", 0), round);
        }
        EXPECT_TRUE(fs::exists(file.string() + ".corrupt-1"));
    }
}

// Files that SQLite reads well but that are not ours to use: they stay where they are, untouched.
TEST_F(PreferenceStore, ForeignDatabaseAndLaterVersionAreLeftAsTheyAre) {
    struct Case {
        const char* name;
        void (*write)(const fs::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"foreign database",
         [](const fs::path& file) {
             RawDatabase foreign(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
             foreign.Exec("CREATE TABLE players (name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3)");
         },
         "another program's database"},
        {"store of a later version",
         [](const fs::path& file) {
             WriteGoodStore(file);
             RawDatabase(file, SQLITE_OPEN_READWRITE).Exec("PRAGMA user_version = 2");
         },
         "schema version 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = _dir / c.name / "prefs.db";
        fs::create_directories(file.parent_path());
        c.write(file);
        const std::string original = ReadBytes(file);

        LogCapture log;
        Store store = Store::Open(file);
        EXPECT_EQ(store.Access(), engine::StoreAccess::None);
        EXPECT_NE(store.Problem().find(c.reason), std::string::npos) << store.Problem();
        EXPECT_TRUE(log.Has(LogType::Error, file.string(), "left as it is"));
        store.SetInt("a", 1);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    }
}

// Machine conditions that say nothing about the file: it is never moved or changed, what can be
// read is used, and the failing saves are reported now and then rather than every time.
TEST_F(PreferenceStore, FailuresOfTheMachineLeaveTheFileAndReportSavesSparingly) {
    struct Case {
        const char* name;
        bool rollbackJournal;
        bool testsupport::FaultVfs::*fault;
        engine::StoreAccess access;
    };
    const Case cases[] = {
        {"folder cannot be written", false, &testsupport::FaultVfs::noNewFiles, engine::StoreAccess::ReadOnly},
        {"write-protected file in rollback-journal mode", true, &testsupport::FaultVfs::readOnlyDatabase,
         engine::StoreAccess::ReadOnly},
        {"out of file handles", false, &testsupport::FaultVfs::noHandles, engine::StoreAccess::None},
        {"disk full", false, &testsupport::FaultVfs::diskFull, engine::StoreAccess::ReadWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = _dir / c.name / "prefs.db";
        WriteGoodStore(file);
        if (c.rollbackJournal) RawDatabase(file, SQLITE_OPEN_READWRITE).Exec("PRAGMA journal_mode = DELETE");
        const std::string original = ReadBytes(file);

        LogCapture log;
        {
            testsupport::FaultVfs vfs;
            vfs.*c.fault = true;
            Store store = Store::Open(file);
            EXPECT_EQ(store.Access(), c.access) << store.Problem();
            const bool read = c.access != engine::StoreAccess::None;
            EXPECT_EQ(store.GetInt("level", 0), read ? 7 : 0) << "the game plays from what could be read";

            log.messages.clear();
            for (int attempt = 1; attempt <= 12; ++attempt) {
                store.SetInt("level", 7 + attempt);
                EXPECT_FALSE(store.Save());
            }
            size_t errors = 0;
            for (const LogCapture::Message& message : log.messages) {
                errors += message.type == LogType::Error;
                EXPECT_NE(message.text.find(file.string()), std::string::npos) << message.text;
            }
            EXPECT_EQ(errors, 2u) << "the 1st and the 10th failure in a row";
            EXPECT_TRUE(log.Has(LogType::Error, "10 failed saves in a row"));
            EXPECT_TRUE(store.HasUnsavedChanges());
            EXPECT_EQ(ReadBytes(file), original);
        }
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
        EXPECT_EQ(Store::Open(file).GetInt("level", 0), 7);
    }
}

TEST_F(PreferenceStore, SaveAfterFailuresSaysSoOnceTheDiskHasRoomAgain) {
    WriteGoodStore(_file);
    // Files keep the file system they were opened with, so it outlives the store.
    testsupport::FaultVfs vfs;
    Store store = Store::Open(_file);
    LogCapture log;
    vfs.diskFull = true;
    store.SetInt("level", 8);
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(store.Save());
    vfs.diskFull = false;
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(log.Has(LogType::Warning, "again after 3 failed saves"));
    EXPECT_EQ(Store::Open(_file).GetInt("level", 0), 8);
}

TEST_F(PreferenceStore, DamageFoundWhileSavingMovesTheFileAsideAndSavesEveryValueAfresh) {
    testsupport::FaultVfs vfs;
    Store store = Store::Open(_file);
    store.SetInt("level", 7);
    store.SetString("list", "1,2,");
    ASSERT_TRUE(store.Save());
    store.SetInt("level", 8);

    LogCapture log;
    vfs.DamageFilesOf(_file.string());
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(log.Has(LogType::Error, "turned out damaged while saving", _file.string() + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(_file.string() + ".corrupt-1"));
    Store reader = Store::OpenReadOnly(_file);
    EXPECT_EQ(reader.GetInt("level", 0), 8);
    EXPECT_EQ(reader.GetString("list", ""), "1,2,") << "values saved before the damage are written again";
}

TEST_F(PreferenceStore, ReadOnlyOpenChangesNothingAndSeesWhatARunningGameSaved) {
    WriteGoodStore(_file);
    const auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_file.parent_path()))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    const std::string original = ReadBytes(_file);
    {
        Store reader = Store::OpenReadOnly(_file);
        EXPECT_EQ(reader.Access(), engine::StoreAccess::ReadOnly);
        EXPECT_EQ(reader.GetInt("level", 0), 7);
        reader.SetInt("level", 9);
        LogCapture log;
        EXPECT_FALSE(reader.Save());
    }
    EXPECT_EQ(listing(), before) << "no side files are left behind";
    EXPECT_EQ(ReadBytes(_file), original);

    // A game that is still running has its latest save in the write-ahead log only.
    Store game = Store::Open(_file);
    game.SetInt("level", 11);
    ASSERT_TRUE(game.Save());
    EXPECT_EQ(Store::OpenReadOnly(_file).GetInt("level", 0), 11);

    const fs::path damaged = _dir / "damaged.db";
    WriteBytes(damaged, std::string(3000, 'x'));
    Store unreadable = Store::OpenReadOnly(damaged);
    EXPECT_EQ(unreadable.Access(), engine::StoreAccess::None);
    EXPECT_NE(unreadable.Problem().find("not a readable preference store"), std::string::npos);
    EXPECT_EQ(ReadBytes(damaged), std::string(3000, 'x'));
    EXPECT_FALSE(fs::exists(damaged.string() + ".corrupt-1"));
    EXPECT_EQ(Store::OpenReadOnly(_dir / "missing.db").Access(), engine::StoreAccess::None);
}

TEST_F(PreferenceStore, UnusablePathKeepsValuesInMemoryAndEverySaveFails) {
    const fs::path blocker = _dir / "blocker";
    const fs::path folder = _dir / "folder";
    WriteBytes(blocker, "a file where a folder should be");
    WriteBytes(folder / "keep.txt", "a folder where the file should be");
    const std::pair<const char*, fs::path> cases[] = {
        {"parent is a file", blocker / "prefs.db"},
        {"path is a folder", folder},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        Store store = Store::Open(path);
        EXPECT_TRUE(log.Has(LogType::Error, path.string()));

        store.SetInt("a", 1);
        EXPECT_EQ(store.GetInt("a", 0), 1);
        log.messages.clear();
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Has(LogType::Error, "cannot save"));
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
    EXPECT_EQ(ReadBytes(folder / "keep.txt"), "a folder where the file should be");
    EXPECT_FALSE(fs::exists(folder.string() + ".corrupt-1"));
}

TEST_F(PreferenceStore, InMemoryStoreSavesWithoutTouchingDisk) {
    Store store = Store::InMemory();
    store.SetString("a", "b");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetString("a", ""), "b");
    EXPECT_TRUE(store.Path().empty());
    EXPECT_FALSE(fs::exists(_dir));
}

} // namespace
