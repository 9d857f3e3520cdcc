#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/JsonFile.h"
#include "platform/engine/ReadWholeFile.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tarnwick-read-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Anything but a regular file is refused at once, without a byte read, and so is a file over the bound;
// a link to a regular file is read.
TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheirBound) {
    Folder dir;
    std::ofstream(dir / "forms.json") << "{\"a\": 1}";
    fs::create_symlink(dir / "forms.json", dir / "link.json");
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.json");
    struct Case {
        fs::path file;
        std::uintmax_t bound;
        std::string problem;  // empty: read whole
    };
    const std::vector<Case> cases = {
        {dir / "forms.json", 1024, ""},
        {dir / "link.json", 1024, ""},
        {dir / "forms.json", 7, "is larger than 7 bytes"},
        {dir / "fifo.json", 1024, "is not a regular file (a FIFO)"},
        {"/dev/zero", std::uintmax_t{4} << 20, "is not a regular file (a character device)"},
        {dir / "folder.json", 1024, "is not a regular file (a folder)"},
        {dir / "missing.json", 1024, "cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::vector<char> bytes{'x'};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadWholeFile(c.file, bytes, c.bound), c.problem);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "it waited";
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.problem.empty() ? "{\"a\": 1}" : "");
    }
}

// Nesting is bounded while parsing, so nothing that walks a document later (printing a value in an
// error, copying it) can recurse without end; the error names the file.
TEST(JsonFile, ADocumentNestedTooDeepIsRefusedNamingTheFile) {
    const int deep = 100000;
    for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{"{\"a\":", "}"}}) {
        std::string text;
        for (int i = 0; i < deep; ++i) text += open;
        text += "1";
        for (int i = 0; i < deep; ++i) text += close;
        try {
            JsonFile::Parse(text, "content/forms.json");
            ADD_FAILURE() << "parsed";
        } catch (const JsonFileError& e) {
            EXPECT_STREQ(e.what(), "content/forms.json: nested deeper than 64 levels");
        }
    }
    std::string deepest = "1";
    for (int i = 1; i < JsonFile::kMaxDepth; ++i) deepest = "[" + deepest + "]";
    EXPECT_EQ(JsonFile::Parse("{\"a\": " + deepest + "}", "f.json")["a"].dump().size(), deepest.size())
        << "as deep as allowed";
    EXPECT_THROW(JsonFile::Parse("{\"a\": [" + deepest + "]}", "f.json"), JsonFileError);
    EXPECT_THAT(
        [] {
            try {
                JsonFile::Parse("{\"a\": ", "f.json");
            } catch (const JsonFileError& e) {
                return std::string(e.what());
            }
            return std::string();
        }(),
        HasSubstr("f.json: not valid JSON: "));
}

}  // namespace
