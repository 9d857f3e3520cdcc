// `cmake --install` of this build into a temporary prefix, and the installed game started from another
// folder: it must read the installed content (not the clone's), and the desktop entry and icon must be
// where a desktop looks for them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/device/ContentFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command; its exit code, with stdout and stderr in `output`.
int Shell(const std::string& command, const fs::path& output) {
    const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(InstallTest, TheInstalledGamePlaysFromAnyFolderOnItsOwnContent) {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern, prefix = root / "prefix", elsewhere = root / "elsewhere", log = root / "log";
    fs::create_directories(elsewhere);
    const fs::path build = fs::path(TARNWICK_GAME_BINARY).parent_path().parent_path();
    ASSERT_EQ(Shell("'" TARNWICK_CMAKE "' --install '" + build.string() + "' --prefix '" + prefix.string() + "'", log),
              0)
        << Read(log);

    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "tarnwick-levelcheck"));
    const std::string desktop = Read(prefix / "share" / "applications" / "tarnwick.desktop");
    EXPECT_THAT(desktop, HasSubstr("Exec=tarnwick"));
    EXPECT_THAT(desktop, HasSubstr("Icon=tarnwick"));
    EXPECT_EQ(Read(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "tarnwick.png").substr(0, 8),
              "\x89PNG\r\n\x1a\n");

    const std::string game = "cd '" + elsewhere.string() + "' && '" + (prefix / "bin" / "tarnwick").string() +
                             "' --headless --autoplay --levels 1 --data-dir '" + (root / "data").string() + "'";
    ASSERT_EQ(Shell(game, log), 0) << Read(log);
    EXPECT_THAT(Read(log), HasSubstr("race 1: level 1"));

    // The content it read is the installed one: damaged there, the game names the installed file.
    const fs::path forms = prefix / "share" / "tarnwick" / "content" / "forms.json";
    ASSERT_TRUE(fs::is_regular_file(forms));
    std::ofstream(forms) << "{";
    EXPECT_EQ(Shell(game, log), 1);
    EXPECT_THAT(Read(log), HasSubstr(forms.string()));
    fs::remove_all(root);
}

// Where an executable finds its content, for each way it can sit on a disk.
TEST(InstallTest, TheContentIsFoundFromTheExecutablesOwnFolder) {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-layout-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = fs::canonical(pattern);
    auto content = [](const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "forms.json") << "{}";
    };
    content(root / "prefix" / "share" / "tarnwick" / "content");
    fs::create_directories(root / "prefix" / "bin");
    content(root / "carried" / "content");
    fs::create_directories(root / "bare");
    // Installed; carried as a folder; neither (the installed place is named, for the message); the build tree.
    EXPECT_EQ(ContentFolder::Find(root / "prefix" / "bin"), root / "prefix" / "share" / "tarnwick" / "content");
    EXPECT_EQ(ContentFolder::Find(root / "carried"), root / "carried" / "content");
    EXPECT_EQ(ContentFolder::Find(root / "bare"), root / "share" / "tarnwick" / "content");
    EXPECT_EQ(ContentFolder::Find(fs::path(TARNWICK_GAME_BINARY).parent_path()), fs::path(TARNWICK_CONTENT_DIR));
    // The executables of this build read the clone's content.
    EXPECT_EQ(ContentFolder::Path(), fs::path(TARNWICK_CONTENT_DIR));
    fs::remove_all(root);
}
