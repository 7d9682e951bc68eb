#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void OnValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { journal->push_back(name + "-other:" + std::to_string(value)); }
};

TEST(Event, HandlersRunInTheOrderAdded) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    engine::Event<int> event;
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add([&](int v) { journal.push_back("lambda:" + std::to_string(v)); });
    event.Invoke(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "lambda:7"}));
}

TEST(Event, RemoveMatchesObjectAndMethodAndTakesTheLastDuplicate) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    engine::Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);
    event.Remove(&b, &Listener::OnOther); // never added: nothing happens
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a-other:1", "b:1"}));

    const engine::EventToken token = event.Add([&](int) { journal.push_back("token"); });
    event.Remove(token);
    journal.clear();
    event.Invoke(2);
    EXPECT_EQ(journal.size(), 3u);
}

TEST(Event, InvokeRunsOverASnapshot) {
    std::vector<std::string> journal;
    engine::Event<> event;
    engine::EventToken second;
    event.Add([&] {
        journal.push_back("first");
        event.Remove(second); // removed during the run: still called this time
        event.Add([&] { journal.push_back("added"); }); // added during the run: not called this time
    });
    second = event.Add([&] { journal.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    journal.clear();
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

// Snapshots are kept per depth of nested invokes: an event invoked from a handler of another of its kind, or of
// itself, must not disturb the snapshot of the run around it.
TEST(Event, NestedInvokesKeepTheirOwnSnapshots) {
    std::vector<std::string> journal;
    engine::Event<> outer;
    engine::Event<> inner;
    engine::EventToken outerLast;
    int depth = 0;
    outer.Add([&] {
        journal.push_back("outer first");
        inner.Invoke();
        if (depth++ == 0) outer.Invoke();
    });
    inner.Add([&] {
        journal.push_back("inner");
        outer.Remove(outerLast);
    });
    outerLast = outer.Add([&] { journal.push_back("outer last"); });
    outer.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer first", "inner", "outer first", "inner", "outer last"}));
}

// Small and large lists take different ways to find a handler (a scan, or the places kept per key); both
// must remove the last match and keep the order of the rest, removing in any order and during a run.
TEST(Event, RemovalKeepsOrderAndTakesTheLastDuplicateInSmallAndLargeLists) {
    struct Listener {
        std::vector<std::string>* journal = nullptr;
        std::string name;
        void Hear() { journal->push_back(name); }
    };
    for (const int count : {6, 100}) {
        SCOPED_TRACE(count);
        std::vector<std::string> journal;
        std::vector<Listener> listeners(static_cast<size_t>(count));
        engine::Event<> event;
        for (int i = 0; i < count; ++i) {
            listeners[static_cast<size_t>(i)] = {&journal, std::to_string(i)};
            event.Add(&listeners[static_cast<size_t>(i)], &Listener::Hear);
        }
        event.Add(&listeners[0], &Listener::Hear); // a duplicate at the end
        // Every other listener goes, first to last, as objects go at teardown; the first once only.
        for (int i = 0; i < count; i += 2)
            event.Remove(&listeners[static_cast<size_t>(i)], &Listener::Hear);
        EXPECT_EQ(event.Count(), static_cast<size_t>(count / 2 + 1));
        event.Invoke();
        std::vector<std::string> expected{"0"}; // the first copy of listener 0 stays: the last was removed
        for (int i = 1; i < count; i += 2)
            expected.push_back(std::to_string(i));
        EXPECT_EQ(journal, expected);

        // Removed during a run: still heard in that run, not after.
        journal.clear();
        engine::EventToken remover = event.Add([&] {
            for (int i = 1; i < count; i += 2)
                event.Remove(&listeners[static_cast<size_t>(i)], &Listener::Hear);
        });
        event.Invoke();
        EXPECT_EQ(journal, expected);
        journal.clear();
        event.Remove(remover);
        event.Invoke();
        EXPECT_EQ(journal, (std::vector<std::string>{"0"}));
        EXPECT_EQ(event.Count(), 1u);
    }
}

TEST(Event, ReferenceArgumentsReachHandlersUncopied) {
    struct Record {
        int value = 0;
    } record;
    engine::Event<Record&> event;
    event.Invoke(record); // no handlers: nothing happens
    event.Add([](Record& r) { r.value += 1; });
    event.Add([](Record& r) { r.value *= 10; });
    event.Invoke(record);
    EXPECT_EQ(record.value, 10);
}

} // namespace
