/*
 * Checks that DataDirLock refuses a folder whose lock file is already flocked, names the actual
 * holder, and succeeds once that lock is released.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataDirLock.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Another program (this test) holds the lock, while the file still names the game of an earlier run.
TEST(DataDirLock, ALockHeldByAnotherProgramIsToldWithoutTheStaleProcessOfAnEarlierRun) {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp has replaced the X's in place, so the path is copied only now.
    const fs::path dir = pattern;
    std::ofstream(dir / DataDirLock::kFileName) << "999999\n";
    const int other = ::open((dir / DataDirLock::kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // flock belongs to the open file description, so it conflicts even with another open in this
    // same process.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    DataDirLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(dir.string(), error));
    EXPECT_THAT(error, HasSubstr(dir.string()));
    EXPECT_THAT(error, Not(HasSubstr("999999")));
    EXPECT_THAT(error, Not(HasSubstr("Tarnwick")));
    EXPECT_THAT(error, HasSubstr("locked by another program (process " + std::to_string(::getpid()) + ")"));

    ::close(other);
    // Closing the only descriptor dropped the flock; the file left behind must not block.
    EXPECT_TRUE(lock.Acquire(dir.string(), error)) << error;
    // Owner-only, whatever mode the ofstream gave the file.
    EXPECT_EQ((fs::status(dir / DataDirLock::kFileName).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    fs::remove_all(dir);
}

}  // namespace
