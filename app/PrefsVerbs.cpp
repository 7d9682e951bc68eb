// `deephaul prefs`: the preference store itself, key by key.

#include "app/DataPaths.h"
#include "app/Verb.h"
#include "engine/core/PrintableText.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {
namespace {

// The optionals tell "not given" apart from a given 0 or empty text, which are both values that
// can be stored. `key` is shared by the verbs that take one.
struct PrefsSettings {
    std::string key;
    std::optional<int32_t> intValue;
    std::optional<float> floatValue;
    std::optional<std::string> stringValue;
};

// The switch has no default, so a compiler that checks enums can point out a kind added later. "?"
// covers a value that matches none of the cases.
const char* KindName(engine::PreferenceKind kind) {
    switch (kind) {
    case engine::PreferenceKind::Int:
        return "int";
    case engine::PreferenceKind::Float:
        return "float";
    case engine::PreferenceKind::String:
        return "string";
    }
    return "?";
}

// Tries the number types first; what remains must be text, as std::get would throw for anything
// else.
std::string ValueText(const engine::PreferenceValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::get_if<float>(&value)) {
        char text[32];
        // Nine significant digits bring back the same 32-bit float: 0.1f prints as 0.100000001 and
        // reads back unchanged. The longest results, such as -1.17549435e-38, fit well within the
        // buffer.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*number));
        return text;
    }
    return std::get<std::string>(value);
}

// A listed text stays on its line: backslash is doubled, and control characters are escaped
// (tab and newline as \t and \n), so a value can be read back from its line.
std::string Escaped(const std::string& text) {
    std::string doubled;
    // Doubling has to come before PrintableText, or the backslashes of its own escapes would be
    // doubled too. A backslash followed by the letter n becomes two backslashes and n, while a
    // real newline becomes one backslash and n, so the two stay distinct.
    for (const char c : text) {
        doubled += c;
        if (c == '\\') doubled += c;
    }
    return engine::PrintableText(doubled);
}

// Opens the store, hands it to `work` and returns the status of that work. The file is saved only
// when the store was opened for writing and the work returned 0, so a verb abandons its changes by
// returning another status. A failed save replaces the 0 with a failure of its own.
int WithStore(const CommonOptions& options, bool forWriting, const std::function<int(engine::PreferenceStore&)>& work) {
    std::string error;
    std::optional<engine::PreferenceStore> store = OpenStore(ResolveDataDir(options.dataDir), forWriting, error);
    if (!store) return Fail(error);
    const int status = work(*store);
    if (status == 0 && forWriting && !store->Save())
        return Fail(store->Path().string() + ": the store could not be saved");
    return status;
}

// Walks the entries and stops at the first match, moving it out instead of copying. The result
// carries the kind and the value together, so `get` does not need to know the type beforehand.
std::optional<engine::PreferenceEntry> FindEntry(const engine::PreferenceStore& store, const std::string& key) {
    for (engine::PreferenceEntry& entry : store.Entries()) {
        if (entry.key == key) return std::move(entry);
    }
    return std::nullopt;
}

} // namespace

void AddPrefsVerbs(CLI::App& app, CommonOptions& options, Invocation& invocation) {
    // Held by shared pointer in the callbacks below, while `options` and `invocation` are held by
    // reference and must outlive the run.
    const auto settings = std::make_shared<PrefsSettings>();
    CLI::App& prefs = *app.add_subcommand("prefs", "Read and write the preference store");
    prefs.require_subcommand(1);

    CLI::App& list = *prefs.add_subcommand("list", "Every entry: KEY<TAB>int|float|string<TAB>VALUE");
    AddDataDirOption(list, options);
    list.callback([&] {
        invocation.run = [&options] {
            return WithStore(options, false, [](engine::PreferenceStore& store) {
                for (const engine::PreferenceEntry& entry : store.Entries()) {
                    // The key is escaped as well as the value, so a tab inside either cannot add a
                    // column.
                    std::printf("%s\t%s\t%s\n", Escaped(entry.key).c_str(), KindName(entry.kind),
                                Escaped(ValueText(entry.value)).c_str());
                }
                return 0;
            });
        };
    });

    CLI::App& get = *prefs.add_subcommand("get", "The value of KEY");
    AddDataDirOption(get, options);
    get.add_option("key", settings->key, "The key")->required();
    get.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] {
            return WithStore(options, false, [settings](engine::PreferenceStore& store) {
                const std::optional<engine::PreferenceEntry> entry = FindEntry(store, settings->key);
                // A missing key is an error and not a blank line, because a blank line is what a
                // stored empty text prints.
                if (!entry) return Fail("no such key: " + settings->key);
                std::printf("%s\n", Escaped(ValueText(entry->value)).c_str());
                return 0;
            });
        };
    });

    CLI::App& set = *prefs.add_subcommand("set", "Set KEY to an integer, float or text value and save");
    AddDataDirOption(set, options);
    set.add_option("key", settings->key, "The key")->required();
    CLI::Option* asInt = set.add_option("--int", settings->intValue, "A 32-bit integer value");
    CLI::Option* asFloat = set.add_option("--float", settings->floatValue, "A float value");
    CLI::Option* asString = set.add_option("--string", settings->stringValue, "A text value");
    // Exclusion works in both directions, so these two calls cover the three possible pairs.
    asInt->excludes(asFloat, asString);
    asFloat->excludes(asString);
    set.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] {
            // The parser refuses two values at once but accepts none, so that case is caught here,
            // before the store is opened.
            if (!settings->intValue && !settings->floatValue && !settings->stringValue) {
                return Fail("prefs set: give one of --int, --float or --string");
            }
            // Text such as "inf" or "nan" can parse as a float; it is refused before the data
            // directory is created or the store is opened.
            if (settings->floatValue && !std::isfinite(*settings->floatValue)) {
                return Fail("prefs set: --float must be a finite number");
            }
            return WithStore(options, true, [settings](engine::PreferenceStore& store) {
                // The exclusions above leave exactly one of the three set, so a single write takes
                // place.
                if (settings->intValue) store.SetInt(settings->key, *settings->intValue);
                if (settings->floatValue) store.SetFloat(settings->key, *settings->floatValue);
                if (settings->stringValue) store.SetString(settings->key, *settings->stringValue);
                return 0;
            });
        };
    });

    CLI::App& remove = *prefs.add_subcommand("delete", "Remove KEY and save");
    AddDataDirOption(remove, options);
    remove.add_option("key", settings->key, "The key")->required();
    remove.callback([&options, &invocation, settings] {
        invocation.run = [&options, settings] {
            return WithStore(options, true, [settings](engine::PreferenceStore& store) {
                // DeleteKey has no result to test here, so the key is looked up first to report a
                // mistyped name instead of passing over it.
                if (!store.HasKey(settings->key)) return Fail("no such key: " + settings->key);
                store.DeleteKey(settings->key);
                return 0;
            });
        };
    });
}

} // namespace app
