// The typed contract, run over the store in memory and the store on disk. On disk every check is made
// twice: on the open store and again after closing and reopening the file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "tests/TempDir.h"

namespace {

// The test parameter, one value for each store. The name also ends up in the test's name, where
// GoogleTest accepts only letters, digits and underscores.
struct Kind {
    const char* name;
    bool onDisk;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the output would
// be the struct's raw bytes, including a pointer that can differ between runs.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class PreferenceStoreContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { Open(); }

    // Used for the first opening and for reopening. The path is the same each time, so a second
    // call finds what the first store wrote, while a store in memory would start empty. An empty
    // recovery text is required both times.
    void Open() {
        store = GetParam().onDisk ? PreferenceStore::OpenFile(dir.File("preferences.db")) : PreferenceStore::InMemory();
        ASSERT_EQ(store->recovery(), "");
    }

    // Runs `check` on the open store and, for a file, once more after reopening it.
    void CheckBeforeAndAfterReopen(const std::function<void(PreferenceStore&)>& check) {
        {
            // The inner scope ends this label before the second pass, so a failure names the one
            // pass it belongs to.
            SCOPED_TRACE("open store");
            check(*store);
        }
        if (!GetParam().onDisk) return;
        // Closes the file before Open runs. Open's assignment alone would open the second store
        // while the first was still there, and the check would not prove that the data survives a
        // close.
        store.reset();
        Open();
        SCOPED_TRACE("after reopening");
        // The same check runs again, so it should only read: a write inside it could hide a value
        // that was lost on closing.
        check(*store);
    }

    // Declared before the store and so destroyed after it: the file is closed before its directory
    // object goes away.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

// Compares floats by their bits because == treats -0.0f and 0.0f as equal and would miss a lost
// sign. The copy through memcpy avoids reading a float through a pointer to another type.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The second read of "volume" gives 0.8 although the first gave 0, so reading an absent key does
// not store the default that was returned.
TEST_P(PreferenceStoreContract, AbsentKeysReadTheirDefaults) {
    CheckBeforeAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("_Level"), 0);
        EXPECT_EQ(s.GetInt("DisplayLevelNumber", 1), 1);
        EXPECT_EQ(s.GetFloat("volume"), 0.0f);
        EXPECT_EQ(s.GetFloat("volume", 0.8f), 0.8f);
        EXPECT_EQ(s.GetString("time"), "");
        EXPECT_EQ(s.GetString("time", "none"), "none");
    });
}

TEST_P(PreferenceStoreContract, ValuesReadBackExactly) {
    // The length is passed explicitly because construction from the literal alone would stop at
    // the zero byte and keep just "a". The large string is 1 << 20, or 1048576, bytes.
    const std::string nul("a\0b", 3);
    const std::string large(1 << 20, 'x');
    struct IntCase {
        const char* key;
        int value;
    };
    const IntCase ints[] = {{"zero", 0},
                            {"negative", -2500},
                            {"min", std::numeric_limits<int32_t>::min()},
                            {"max", std::numeric_limits<int32_t>::max()}};
    struct FloatCase {
        const char* key;
        float value;
    };
    const FloatCase floats[] = {{"half", 0.5f},
                                {"third", 1.0f / 3.0f},
                                {"negativeZero", -0.0f},
                                {"tiny", std::numeric_limits<float>::denorm_min()},
                                {"huge", std::numeric_limits<float>::max()}};
    struct StringCase {
        const char* key;
        std::string value;
    };
    const StringCase strings[] = {{"empty", ""},       {"date", "2024-05-01 10:00:00"},
                                  {"cjk", "关卡 {0}"}, {"quote", "it's \"quoted\"; --"},
                                  {"nul", nul},        {"large", large}};

    for (const auto& c : ints) store->SetInt(c.key, c.value);
    for (const auto& c : floats) store->SetFloat(c.key, c.value);
    for (const auto& c : strings) store->SetString(c.key, c.value);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());

    // The defaults 7 and "default" equal none of the stored values, so a lost entry cannot pass as
    // a correct one. Zero and the empty string in particular must read back as stored values, not
    // as absent ones.
    CheckBeforeAndAfterReopen([&](PreferenceStore& s) {
        for (const auto& c : ints) EXPECT_EQ(s.GetInt(c.key, 7), c.value) << c.key;
        for (const auto& c : floats) EXPECT_EQ(Bits(s.GetFloat(c.key, 7)), Bits(c.value)) << c.key;
        for (const auto& c : strings) EXPECT_EQ(s.GetString(c.key, "default"), c.value) << c.key;
        // A float the game cannot use reads as the default.
        EXPECT_EQ(s.GetFloat("nan", 7), 7);
        EXPECT_EQ(s.GetFloat("inf", -1), -1);
    });
}

// Types are not converted, even where it would be possible: the string "12" is not read as the
// number 12, nor the integer 5 as 5.0. The last read shows that the mismatched reads left the
// integer in place.
TEST_P(PreferenceStoreContract, ReadOfAnotherTypeReturnsTheDefault) {
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    CheckBeforeAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetFloat("i", -1), -1);
        EXPECT_EQ(s.GetString("i", "d"), "d");
        EXPECT_EQ(s.GetInt("f", -1), -1);
        EXPECT_EQ(s.GetString("f", "d"), "d");
        EXPECT_EQ(s.GetInt("s", -1), -1);
        EXPECT_EQ(s.GetFloat("s", -1), -1);
        EXPECT_EQ(s.GetInt("i"), 5);
    });
}

// A key holds one value of one type. After the string is written to "swapped", an integer read
// gives the default -1, not the earlier 1, so no old value remains under its former type.
TEST_P(PreferenceStoreContract, WriteReplacesEarlierValueOfAnyType) {
    store->SetInt("Cash_", 500);
    store->SetInt("Cash_", -20);
    store->SetInt("swapped", 1);
    store->SetString("swapped", "now a string");
    store->SetString("swappedBack", "text");
    store->SetFloat("swappedBack", 3.25f);
    CheckBeforeAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("Cash_"), -20);
        EXPECT_EQ(s.GetInt("swapped", -1), -1);
        EXPECT_EQ(s.GetString("swapped"), "now a string");
        EXPECT_EQ(s.GetString("swappedBack", "d"), "d");
        EXPECT_EQ(s.GetFloat("swappedBack"), 3.25f);
    });
}

// Keys differ by letter case and by bytes after a zero: "a" and "a\0b" hold 6 and 5, and the empty
// key is an ordinary one. The key that looks like SQL must be stored as plain data, and the values
// written after it must still be found.
TEST_P(PreferenceStoreContract, KeysAreExactByteStrings) {
    const std::string injection = "x'); DROP TABLE preferences; --";
    const std::string nulKey("a\0b", 3);
    store->SetInt(injection, 1);
    store->SetInt("Cash_", 2);
    store->SetInt("cash_", 3);
    store->SetInt("", 4);
    store->SetInt(nulKey, 5);
    store->SetInt("a", 6);
    store->SetInt("关卡", 7);
    CheckBeforeAndAfterReopen([&](PreferenceStore& s) {
        EXPECT_EQ(s.GetInt(injection), 1);
        EXPECT_EQ(s.GetInt("Cash_"), 2);
        EXPECT_EQ(s.GetInt("cash_"), 3);
        EXPECT_EQ(s.GetInt(""), 4);
        EXPECT_EQ(s.GetInt(nulKey), 5);
        EXPECT_EQ(s.GetInt("a"), 6);
        EXPECT_EQ(s.GetInt("关卡"), 7);
        EXPECT_EQ(s.GetInt("x"), 0);
    });
}

TEST_P(PreferenceStoreContract, ABatchCommitsAllItsWritesOrNone) {
    store->SetInt("Cash_", 100);
    {
        auto batch = store->Begin();
        store->SetInt("Cash_", 600);
        store->SetInt("_Level", 2);
        EXPECT_EQ(store->GetInt("Cash_"), 600) << "reads inside a batch see its writes";
        batch.Commit();
    }
    {
        // Leaving the scope without Commit rolls the batch back, so Cash_ returns to the 600
        // committed before and "name" stays absent.
        auto batch = store->Begin();  // never committed
        store->SetInt("Cash_", 9999);
        store->SetString("name", "x");
    }
    CheckBeforeAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("Cash_"), 600);
        EXPECT_EQ(s.GetInt("_Level"), 2);
        EXPECT_EQ(s.GetString("name", "none"), "none");
    });
}

TEST_P(PreferenceStoreContract, ANestedBatchJoinsTheOuterOne) {
    {
        auto outer = store->Begin();
        store->SetInt("a", 1);
        {
            auto inner = store->Begin();
            store->SetInt("b", 2);
            // Committing an inner batch merely hands its writes to the outer one; they last if the
            // outer batch commits too, as b does here and d below does not.
            inner.Commit();
        }
        {
            // Dropped without a commit, this batch restores a from 50 to 1 and removes c, while b
            // from the earlier inner batch stays.
            auto undone = store->Begin();
            store->SetInt("a", 50);
            store->SetInt("c", 3);
        }
        EXPECT_EQ(store->GetInt("a"), 1) << "rolling back the inner batch undoes only its writes";
        outer.Commit();
    }
    {
        auto outer = store->Begin();
        // Declared after the outer batch and so destroyed before it, which keeps the nesting order
        // when the scope ends.
        auto inner = store->Begin();
        store->SetInt("d", 4);
        inner.Commit();
    }  // the outer batch rolls back what the committed inner one wrote
    CheckBeforeAndAfterReopen([](PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_EQ(s.GetInt("b"), 2);
        EXPECT_EQ(s.GetInt("c", -1), -1);
        EXPECT_EQ(s.GetInt("d", -1), -1);
    });
}

// Runs each contract test once for each store. The last argument makes the test names end in
// InMemory or OnDisk instead of an index, so a failure or a filter names the store directly.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract,
                         ::testing::Values(Kind{"InMemory", false}, Kind{"OnDisk", true}),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
