/*
 * Checks reading game values and conditions by text name. The two file-level registrations are
 * made during static initialisation, before a test body runs, and they look at Counter::Instance
 * when they are asked rather than when they are registered. The test can therefore read the same
 * names first with no counter and then with one holding 3.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Queries.h"

namespace {

class Counter : public Behaviour {
public:
    static Ref<Counter> Instance;
    int count = 0;
};
Ref<Counter> Counter::Instance;

const Queries::Registration readers{
    {"test-count", Queries::Of(Counter::Instance, "counter", [](Counter& c) { return c.count; })},
    {"test-slot:",
     Queries::Of(Counter::Instance, "counter",
                 [](Counter& c, const std::string& name, std::string& error) -> std::optional<std::string> {
                     // The reader gets the whole name, prefix included. It refuses by filling
                     // `error` and returning nullopt, so slot 7 gives "'test-slot:7': only slot
                     // 0".
                     if (name == "test-slot:0") return std::to_string(c.count);
                     error = "'" + name + "': only slot 0";
                     return std::nullopt;
                 })},
    {"test-constant", Queries::Value([] { return "fixed"; })},
};
const Queries::ConditionRegistration conditions{
    {"test-positive", [] { return Counter::Instance && Counter::Instance->count > 0; }}};

TEST(QueriesTest, ReadsByNameOrPrefixAndSaysWhyAValueCannotBeRead) {
    Engine engine;
    std::string error;
    EXPECT_EQ(Queries::Read("test-count", error), std::nullopt);
    EXPECT_EQ(error, "'test-count' cannot be read now: there is no counter");
    EXPECT_FALSE(Queries::Holds("test-positive"));

    Counter& counter = GameObject::Create("Counter").AddComponent<Counter>();
    Counter::Instance = counter;
    counter.count = 3;
    struct Case {
        const char* name;
        std::optional<std::string> value;
        const char* error;
    } cases[] = {
        {"test-count", "3", ""},
        {"test-slot:0", "3", ""},
        {"test-slot:7", std::nullopt, "'test-slot:7': only slot 0"},
        {"test-slot:", std::nullopt, "'test-slot:': only slot 0"},
        {"test-constant", "fixed", ""},
        {"test-unknown", std::nullopt, "unknown name 'test-unknown'"},
        {"", std::nullopt, "unknown name ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each turn, so a successful case is compared with an empty text and not with the
        // message of the case before.
        error.clear();
        EXPECT_EQ(Queries::Read(c.name, error), c.value);
        EXPECT_EQ(error, c.error);
        // rfind from position 0 matches at the start only. 'test-slot:7' therefore has to count as
        // known although its reader refuses it, while 'test-unknown' does not.
        EXPECT_EQ(Queries::Knows(c.name), std::string(c.error).rfind("unknown", 0) != 0);
    }
    EXPECT_TRUE(Queries::Holds("test-positive"));
    // An unregistered condition throws, unlike an unknown value, which Read reports through
    // `error`.
    EXPECT_THROW(Queries::Holds("test-never"), std::out_of_range);
    EXPECT_THROW(Queries::Registration({{"test-count", Queries::Value([] { return 0; })}}), std::logic_error);
    Counter::Instance = nullptr;
}

}  // namespace
