/*
 * Checks how the default path is picked from the data folder, XDG_DATA_HOME and HOME, and how the
 * shared current store is set, used and cleared. The path cases change the real process
 * environment, so each goes through ScopedEnv, which restores it when the case's scope ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may go stale once setenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null unsets the variable while "" sets it to empty; the path cases need both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferenceStoreDefaultPath, FollowsDataDirThenXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* dataDir;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg", "/home/p", "/data/game", "/data/game/preferences.db"},
        {"/xdg", "/home/p", "", "/xdg/tarnwick/preferences.db"},
        {nullptr, "/home/p", "", "/home/p/.local/share/tarnwick/preferences.db"},
        {"", "/home/p", "", "/home/p/.local/share/tarnwick/preferences.db"},
        {"relative/dir", "/home/p", "", "/home/p/.local/share/tarnwick/preferences.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultPath(c.dataDir), c.expected);
    }
}

TEST(PreferenceStoreCurrent, IsTheStoreLastSet) {
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
    EXPECT_THROW(PreferenceStore::current(), PreferenceStoreError);

    auto store = PreferenceStore::InMemory();
    PreferenceStore::SetCurrent(store.get());
    EXPECT_TRUE(PreferenceStore::HasCurrent());
    PreferenceStore::current().SetInt("Cash_", 5);
    EXPECT_EQ(store->GetInt("Cash_"), 5);
    // Ownership stays with the local store, so the pointer is cleared before that store is
    // destroyed.
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferenceStore::HasCurrent());
}

}  // namespace
