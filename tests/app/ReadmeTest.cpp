// The README is executable: every fenced `sh` block runs as a shell script and every fenced `script` block
// as an automation script on a fresh profile, and each must succeed. The shell blocks run in a folder
// laid out like a clone whose build is this one: ./run starts this build's game (without building) and
// build/release/app/ holds this build's executables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Block {
    std::string kind;  // the fence's language: sh or script
    int line = 0;      // where it starts in the README
    std::string text;
};

std::vector<Block> ExampleBlocks(const fs::path& readme) {
    std::ifstream in(readme);
    std::vector<Block> blocks;
    std::string line;
    Block* open = nullptr;
    for (int number = 1; std::getline(in, line); ++number) {
        if (open) {
            if (line.rfind("```", 0) == 0) {
                open = nullptr;
            } else {
                open->text += line + "\n";
            }
        } else if (line.rfind("```", 0) == 0) {
            blocks.push_back({line.substr(3), number, ""});
            open = &blocks.back();
        }
    }
    std::erase_if(blocks, [](const Block& b) { return b.kind != "sh" && b.kind != "script"; });
    return blocks;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ReadmeTest, EveryExampleRunsAsWritten) {
    const std::vector<Block> blocks = ExampleBlocks(fs::path(TARNWICK_SOURCE_DIR) / "README.md");
    ASSERT_GE(blocks.size(), 4u) << "the README's examples are not found";
    std::string pattern = (fs::temp_directory_path() / "tarnwick-readme-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern, clone = root / "clone";
    fs::create_directories(clone / "build" / "release" / "app");
    fs::create_symlink(TARNWICK_GAME_BINARY, clone / "build" / "release" / "app" / "tarnwick");
    fs::create_symlink(TARNWICK_LEVELCHECK_BINARY, clone / "build" / "release" / "app" / "tarnwick-levelcheck");
    std::ofstream(clone / "run") << "#!/bin/sh\nexec '" TARNWICK_GAME_BINARY "' \"$@\"\n";
    fs::permissions(clone / "run", fs::perms::owner_all);

    int n = 0;
    for (const Block& block : blocks) {
        const fs::path home = root / std::to_string(++n);
        for (const char* sub : {"data", "cache", "config", "tmp"}) fs::create_directories(home / sub);
        const fs::path file = home / "example", output = home / "output";
        std::ofstream(file) << block.text;
        // A newcomer's shell: no display, the user's folders fresh, temporary files in a folder of this run.
        std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME='" +
                          (home / "data").string() + "' XDG_CACHE_HOME='" + (home / "cache").string() +
                          "' XDG_CONFIG_HOME='" + (home / "config").string() + "' TMPDIR='" + (home / "tmp").string() +
                          "' ";
        const std::string command =
            block.kind == "sh" ? "cd '" + clone.string() + "' && " + env + "bash -e '" + file.string() + "'"
                               : env + "'" TARNWICK_GAME_BINARY "' --headless --script '" + file.string() + "'";
        const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the README's " << block.kind << " example at line " << block.line << " does not run (exit "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) << "):\n"
            << block.text << "---\n"
            << Read(output);
    }
    fs::remove_all(root);
}
