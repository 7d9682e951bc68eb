/*
 * Turns the settings file into a ServiceSettings and back. Loading checks the path, reads the text
 * and passes it to a Reader, which starts from complete defaults with freshly made random keys and
 * overwrites just the values that pass their checks, so one bad value costs a warning and leaves
 * the rest usable. When the file is missing and creation is asked for, the same defaults are
 * written out and returned, so the next run finds the keys this one used. Setting names are
 * repeated in the reader, its lists of known names and the writer, and must agree.
 */
#include "engine/services/ServiceSettingsFile.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceKeyShapes.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// This is 1,048,576 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t MaxFileBytes = 1u << 20;

// Draws each character from the system's random source. The distribution includes both ends, hence
// size() - 1, so the alphabet must not be empty: the subtraction would wrap round to a huge index.
std::string RandomText(size_t length, std::string_view alphabet) {
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[pick(device)];
    return text;
}

// Each alphabet must stay within what the matching shape check accepts; otherwise a file written
// on a first run would have its own keys refused on the next.
constexpr std::string_view KeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view HexAlphabet = "0123456789abcdef";
constexpr std::string_view UpperAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// One secret setting: where it sits, the shape it must have and what that shape is called.
struct KeyField {
    const char* section;
    const char* name;
    // A pointer to member, so one routine can fill whichever key the row names through
    // `settings.keys.*field.key`.
    std::string ServiceKeys::*key;
    bool (*shaped)(std::string_view);
    const char* shape;
};

// Key walks this table, so a new secret in either section needs a row here, besides its place in
// the known names, the defaults and the writer.
const KeyField KeyFields[] = {
    {"Advertising", "SdkKey", &ServiceKeys::adSdkKey, IsAdSdkKeyShape, "86 letters, digits, '-' or '_'"},
    {"Advertising", "AndroidInterstitialUnitId", &ServiceKeys::adAndroidInterstitialUnitId, IsAdUnitIdShape,
     "16 lowercase hexadecimal digits"},
    {"Advertising", "AndroidRewardedUnitId", &ServiceKeys::adAndroidRewardedUnitId, IsAdUnitIdShape,
     "16 lowercase hexadecimal digits"},
    {"Advertising", "IosInterstitialUnitId", &ServiceKeys::adIosInterstitialUnitId, IsAdUnitIdShape,
     "16 lowercase hexadecimal digits"},
    {"Advertising", "IosRewardedUnitId", &ServiceKeys::adIosRewardedUnitId, IsAdUnitIdShape,
     "16 lowercase hexadecimal digits"},
    {"Attribution", "ApiKey", &ServiceKeys::attributionApiKey, IsAttributionKeyShape, "32 uppercase letters or digits"},
};

// Holds the result while the JSON is read. `settings` is complete from the start, and each method
// below changes its value only after the check succeeds. `fileName` is a view, so its text must
// outlive the reader.
struct Reader {
    std::string_view fileName;
    ServiceSettings settings = DefaultServiceSettings();

    void Warn(const std::string& place, const std::string& problem) const {
        Log::Warning(std::string(fileName) + ": " + place + ": " + problem);
    }

    // The section object, or null (with a warning when it is there but not an object).
    const Json* Section(const Json& root, const char* name) const {
        // A missing section is normal and passes silently. The null returned makes the readers of
        // single settings return at once, which keeps the defaults.
        const auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            Warn(name, "expected an object of settings; its defaults are used");
            return nullptr;
        }
        return &*it;
    }

    // Reads a number within `min` and `max`, both ends included, into `value`. On failure `value`
    // still holds the default, which is why the warning can quote it as the one used.
    void Number(const Json* section, const char* sectionName, const char* name, float& value, float min,
                float max) const {
        // Indexing a const object requires the name to exist, so presence is tested first.
        if (section == nullptr || !section->contains(name)) return;
        const Json& item = (*section)[name];
        const std::string place = std::string(sectionName) + "." + name;
        // Anything but a number becomes NaN. NaN fails both comparisons, so the negated range test
        // below catches wrong types and out-of-range numbers alike; writing it as `number < min ||
        // number > max` would let NaN through.
        const double number = item.is_number() ? item.get<double>() : std::nan("");
        if (!(number >= min && number <= max)) {
            Warn(place,
                 "expected a number from " + Decimal(min) + " to " + Decimal(max) + "; " + Decimal(value) + " is used");
            return;
        }
        value = static_cast<float>(number);
    }

    void Flag(const Json* section, const char* sectionName, const char* name, bool& value) const {
        if (section == nullptr || !section->contains(name)) return;
        const Json& item = (*section)[name];
        // There is no conversion: 0, 1 and "true" are refused as well.
        if (!item.is_boolean()) {
            Warn(std::string(sectionName) + "." + name,
                 std::string("expected true or false; ") + (value ? "true" : "false") + " is used");
            return;
        }
        value = item.get<bool>();
    }

    // A choice among words: the index of the word given, or `value` unchanged.
    template <size_t N>
    void Choice(const Json* section, const char* sectionName, const char* name, const char* const (&words)[N],
                size_t& value) const {
        // On entry `value` must be a valid index into `words`, because the warning below quotes
        // that word as the one kept.
        if (section == nullptr || !section->contains(name)) return;
        const Json& item = (*section)[name];
        for (size_t i = 0; i < N; ++i) {
            // The match is exact, case included: "ios" does not select "iOS".
            if (item.is_string() && item.get<std::string>() == words[i]) {
                value = i;
                return;
            }
        }
        // Joins the quoted words for the warning, with commas between them and "or" before the
        // last; the two platforms give "Android" or "iOS", each in its quotes.
        std::string expected;
        for (size_t i = 0; i < N; ++i)
            expected += (i == 0 ? "\"" : i + 1 == N ? " or \"" : ", \"") + std::string(words[i]) + "\"";
        Warn(std::string(sectionName) + "." + name, "expected " + expected + "; \"" + words[value] + "\" is used");
    }

    // Stores a key only if it is text of the right shape. Otherwise the random key already in
    // `settings` stays, so the run still has one that is well formed. The type test must come
    // before the shape test, since get_ref needs a string.
    void Key(const Json* section, const KeyField& field) {
        if (section == nullptr || !section->contains(field.name)) return;
        const Json& item = (*section)[field.name];
        // The rejected text is never quoted: it may be a real key with one character wrong.
        if (!item.is_string() || !field.shaped(item.get_ref<const std::string&>())) {
            Warn(std::string(field.section) + "." + field.name,
                 std::string("expected ") + field.shape + "; a key made for this run is used");
            return;
        }
        settings.keys.*field.key = item.get<std::string>();
    }

    // Warns of each name in `object` that is not in `known`, which brings misspelt settings to
    // light. `prefix` completes the place: "Advertising." with "Foo" gives "Advertising.Foo".
    void Unknown(const Json& object, const std::string& prefix, std::initializer_list<const char*> known) const {
        for (const auto& [name, item] : object.items()) {
            (void)item;
            bool listed = false;
            for (const char* k : known)
                listed = listed || name == k;
            if (!listed) Warn(prefix + name, "not a setting; ignored");
        }
    }

    // Gives the shortest text that reads back as the same float, so a limit of 86400 appears in a
    // warning as 86400 and 0.2 as 0.2.
    static std::string Decimal(float value) {
        char buffer[32];
        const auto [end, fault] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return fault == std::errc() ? std::string(buffer, end) : std::string("?");
    }

    // Goes through the root, then each section. A setting read here but left out of its section's
    // list of known names would take effect and still be warned of as ignored.
    void Read(const Json& root) {
        Unknown(root, "", {"Advertising", "RemoteConfig", "Attribution"});
        const Json* ads = Section(root, "Advertising");
        const Json* remote = Section(root, "RemoteConfig");
        const Json* attribution = Section(root, "Attribution");
        // Rows that are not "Advertising" are looked up in the attribution section, so a key in a
        // third section needs a further case here.
        for (const KeyField& field : KeyFields)
            Key(std::string_view(field.section) == "Advertising" ? ads : attribution, field);

        LocalAdSettings& network = settings.adNetwork;
        static const char* const Platforms[] = {"Android", "iOS"};
        // The index stands for the place in `Platforms`, so 0 must remain Android and 1 iOS, both
        // here and in the conversion back after Choice.
        size_t platform = settings.keys.adPlatform == AdPlatform::Ios ? 1 : 0;
        Choice(ads, "Advertising", "Platform", Platforms, platform);
        settings.keys.adPlatform = platform == 1 ? AdPlatform::Ios : AdPlatform::Android;
        // The number of seconds in a day, the upper limit for every duration in the file.
        constexpr float Day = 86400.0f;
        Number(ads, "Advertising", "StartSeconds", network.initSeconds, 0.0f, Day);
        Number(ads, "Advertising", "LoadSeconds", network.loadSeconds, 0.0f, Day);
        Number(ads, "Advertising", "LoadFailShare", network.loadFailShare, 0.0f, 1.0f);
        Number(ads, "Advertising", "InterstitialSeconds", network.interstitialSeconds, 0.0f, Day);
        Number(ads, "Advertising", "RewardedSeconds", network.rewardedSeconds, 0.0f, Day);
        Flag(ads, "Advertising", "RepeatRewardCallback", network.repeatRewardCallback);
        // A null section has no names to check, and Unknown takes a reference.
        if (ads != nullptr) {
            Unknown(*ads, "Advertising.",
                    {"SdkKey", "Platform", "AndroidInterstitialUnitId", "AndroidRewardedUnitId",
                     "IosInterstitialUnitId", "IosRewardedUnitId", "StartSeconds", "LoadSeconds", "LoadFailShare",
                     "InterstitialSeconds", "RewardedSeconds", "RepeatRewardCallback"});
        }

        static const char* const Connections[] = {"online", "offline"};
        // The same index scheme as for the platform: 0 is online, 1 is offline.
        size_t connection = settings.online ? 0 : 1;
        Choice(remote, "RemoteConfig", "Connection", Connections, connection);
        settings.online = connection == 0;
        Number(remote, "RemoteConfig", "FetchSeconds", settings.remoteConfigFetchSeconds, 0.0f, Day);
        if (remote != nullptr) Unknown(*remote, "RemoteConfig.", {"Connection", "FetchSeconds"});
        if (attribution != nullptr) Unknown(*attribution, "Attribution.", {"ApiKey"});
    }
};

// The float as the shortest decimal that reads back as it, so 0.2 is written 0.2.
double Tidy(float value) {
    char buffer[32];
    const auto [end, fault] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // Widening the float 0.2 directly would put 0.20000000298023224 in the file; going through its
    // text "0.2" gives the double nearest to 0.2.
    return fault == std::errc() ? std::strtod(std::string(buffer, end).c_str(), nullptr) : static_cast<double>(value);
}

// Writes `text` to `path` through a fresh file only its owner may read (mkstemp makes it so), then
// puts it in place in one rename, so a crash never leaves half a settings file.
bool WriteOwnerOnly(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The temporary file sits beside the target, so the rename stays within one file system.
    // mkstemp replaces the X's in this string, which then holds the real name for the rename or
    // the removal.
    std::string temporary = path.string() + ".new-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    size_t written = 0;
    while (written < text.size()) {
        // One write may take only part of the text, so the loop resumes after the bytes already
        // accepted. Stopping early leaves `written` short, which `complete` detects.
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is flushed to the disk before the rename, so that the new name does not stand for
    // contents still unwritten after a power loss.
    const bool complete = written == text.size() && fsync(fd) == 0;
    close(fd);
    if (complete) std::filesystem::rename(temporary, path, error);
    // After any failure the temporary file is removed and a previous file at `path` is left as it
    // was.
    if (!complete || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace

// Only the keys are filled in here; the other settings keep their member initialisers. Each call
// makes new keys, so two calls give different results.
ServiceSettings DefaultServiceSettings() {
    ServiceSettings settings;
    ServiceKeys& keys = settings.keys;
    keys.adSdkKey = RandomText(86, KeyAlphabet);
    keys.adAndroidInterstitialUnitId = RandomText(16, HexAlphabet);
    keys.adAndroidRewardedUnitId = RandomText(16, HexAlphabet);
    keys.adIosInterstitialUnitId = RandomText(16, HexAlphabet);
    keys.adIosRewardedUnitId = RandomText(16, HexAlphabet);
    keys.attributionApiKey = RandomText(32, UpperAlphabet);
    return settings;
}

ServiceSettings ReadServiceSettings(std::string_view text, std::string_view fileName) {
    Reader reader{fileName};
    // The last argument turns parse exceptions off: malformed text gives a discarded value, tested
    // next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Warn("the top", "expected a JSON object of settings; the defaults are used");
        return reader.settings;
    }
    reader.Read(root);
    return reader.settings;
}

ServiceSettings LoadServiceSettings(const std::filesystem::path& path, bool create) {
    const std::string name = path.filename().string();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        ServiceSettings settings = DefaultServiceSettings();
        // With `create` false nothing is written, and the next run will make different keys. A
        // failed write is only warned of, and these settings still serve.
        if (create && !WriteOwnerOnly(path, ServiceSettingsText(settings)))
            Log::Warning(name + " could not be written in '" + path.parent_path().string() +
                         "'; the defaults serve this run");
        return settings;
    }
    // The kind is tested before the size, because the size of a directory or device has no
    // portable meaning.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > MaxFileBytes ||
        error) {
        Log::Warning(name + " is not a file of at most 1 MiB; the defaults are used");
        return DefaultServiceSettings();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves `in` failed. An empty file does not: its empty text
    // goes on to the parser and is warned of there as not being a JSON object.
    if (!in) {
        Log::Warning(name + " could not be read; the defaults are used");
        return DefaultServiceSettings();
    }
    return ReadServiceSettings(text.str(), name);
}

// Names and words must match those Reader accepts, so that the text reads back as the same
// settings. The ordered JSON type keeps the sections and settings in the order they are added
// here.
std::string ServiceSettingsText(const ServiceSettings& settings) {
    const ServiceKeys& keys = settings.keys;
    const LocalAdSettings& network = settings.adNetwork;
    Json root;
    // An ordered object keeps its members in a vector, so adding another section to `root` may
    // move this one. Everything written through `ads` must come before the next `root[...]` that
    // adds a name.
    Json& ads = root["Advertising"];
    ads["SdkKey"] = keys.adSdkKey;
    ads["Platform"] = keys.adPlatform == AdPlatform::Ios ? "iOS" : "Android";
    ads["AndroidInterstitialUnitId"] = keys.adAndroidInterstitialUnitId;
    ads["AndroidRewardedUnitId"] = keys.adAndroidRewardedUnitId;
    ads["IosInterstitialUnitId"] = keys.adIosInterstitialUnitId;
    ads["IosRewardedUnitId"] = keys.adIosRewardedUnitId;
    ads["StartSeconds"] = Tidy(network.initSeconds);
    ads["LoadSeconds"] = Tidy(network.loadSeconds);
    ads["LoadFailShare"] = Tidy(network.loadFailShare);
    ads["InterstitialSeconds"] = Tidy(network.interstitialSeconds);
    ads["RewardedSeconds"] = Tidy(network.rewardedSeconds);
    ads["RepeatRewardCallback"] = network.repeatRewardCallback;
    root["RemoteConfig"]["Connection"] = settings.online ? "online" : "offline";
    root["RemoteConfig"]["FetchSeconds"] = Tidy(settings.remoteConfigFetchSeconds);
    root["Attribution"]["ApiKey"] = keys.attributionApiKey;
    return root.dump(2) + "\n";
}

} // namespace engine
