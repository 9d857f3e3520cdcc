// Mutated copies of the shipped content, each given to the game's executable: the game either plays
// (autoplay, a few seconds) or stops with one line naming the file at fault and exit code 1. It never
// crashes, trips the sanitizers, hangs or grows without bound: every case runs under a time and a memory
// limit. The mutations are drawn from a fixed seed, so a failure names a case that can be run again.
// After them come the files no author writes but a disk can hold: documents nested a hundred thousand
// deep (content, an SDK profile, a remote configuration), a FIFO, /dev/zero and a folder where a file
// belongs; each must be refused at once, naming the file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The test prepares up to six cases side by side, each with a private copy of the content in which
// one file has been replaced by the text that Mutate returns. The parent forks the game on that
// copy, polls the children in waitSome, and hands each ended or killed one to finish, which judges
// it and deletes its folder. Mutate draws from one generator, in the parent and in case order, so
// a case depends on the draws before it as well as on the seed. Adding, dropping or reordering a
// draw therefore changes the later cases.
constexpr unsigned kSeed = 20261223;
constexpr int kCases = 200;
constexpr int kAtOnce = 6;
constexpr double kSecondsPerCase = 60;
// Compared with sampled resident memory: 2048 MB still passes, 2049 fails.
constexpr long kMegabytesPerCase = 2048;

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every value of a document, as JSON pointers.
void Pointers(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    // The node goes in before its children, so the document's root, the empty pointer, comes first
    // and the list holds at least one entry.
    out.push_back(at);
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it) Pointers(it.value(), at / it.key(), out);
    if (node.is_array())
        for (size_t i = 0; i < node.size(); ++i) Pointers(node[i], at / i, out);
}

struct Case {
    std::string file;  // relative to the content folder
    int level = 1;     // the level the game is started at, so that a mutated track is built and raced
    std::string what;
    std::string text;
    // A special case: what stands at `file` (a FIFO, a link to a device, a folder) instead of `text`,
    // the game's flags that name it, and the file the refusal must name (relative to the case's folder).
    enum class Kind { Text, Fifo, DevZero, Folder } kind = Kind::Text;
    std::vector<std::string> flags;
    bool mustRefuse = false;
    std::string named = "content";
};

std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string text;
    text.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Files that are not what they should be. `file` is relative to the content folder unless it starts
// with "../" (beside it, given by a flag).
std::vector<Case> SpecialCases() {
    using K = Case::Kind;
    const int deep = 100000;
    std::vector<Case> cases;
    auto add = [&](std::string file, std::string what, K kind, std::string text = {},
                   std::vector<std::string> flags = {}, std::string named = {}) {
        Case c;
        c.file = std::move(file);
        c.what = std::move(what);
        c.kind = kind;
        c.text = std::move(text);
        c.flags = std::move(flags);
        c.mustRefuse = true;
        c.named = named.empty() ? "content/" + c.file : std::move(named);
        cases.push_back(std::move(c));
    };
    add("forms.json", "forms nested 100,000 lists deep", K::Text, "{\"forms\": " + Nested(deep, "[", "]", "1") + "}");
    add("tracks/level01.json", "a track nested 100,000 objects deep", K::Text,
        Nested(deep, "{\"patches\": ", "}", "[]"));
    add("../profile.json", "an SDK profile nested 100,000 deep", K::Text,
        "{\"device\": " + Nested(deep, "{\"a\": ", "}", "1") + "}", {"--sdk-profile", "PATH"}, "profile.json");
    add("../remote.json", "a remote configuration nested 100,000 deep", K::Text,
        "{\"parameters\": " + Nested(deep, "[", "]", "") + "}", {"--remote-config", "PATH"}, "remote.json");
    add("forms.json", "a FIFO as the forms", K::Fifo);
    add("audio/pop.wav", "a FIFO as a sound clip", K::Fifo, {}, {}, "content/audio/audio.json");
    add("missions.json", "/dev/zero as the missions", K::DevZero);
    add("race.json", "a folder as the race set-up", K::Folder);
    Case zero;
    zero.what = "/dev/zero as the remote configuration";
    zero.flags = {"--remote-config", "/dev/zero"};
    zero.mustRefuse = true;
    zero.named = "/dev/zero";
    cases.push_back(zero);
    return cases;
}

Case Mutate(const fs::path& content, std::mt19937& random, int index) {
    // The order matters: the four files that are not tracks hold indices 0 to 3, so level N sits
    // at index 3 + N, and 4 + pick(29) reaches levels 1 to 29.
    std::vector<std::string> files = {"forms.json", "missions.json", "race.json", "ui/screens.json"};
    for (int level = 1; level <= 29; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "tracks/level%02d.json", level);
        files.push_back(name);
    }
    // Gives 0 to n - 1. n must be at least 1, since n - 1 would wrap round for 0; the lists are
    // checked before they are drawn from, and a text that has parsed is not empty.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    Case c;
    // Half the cases spoil a track, which the game then builds and races; the others another file.
    c.file = index % 2 == 0 ? files[4 + pick(29)] : files[pick(4)];
    // The prefix is 12 characters long, so atoi starts at the digits: "tracks/level07.json" gives
    // 7.
    if (c.file.rfind("tracks/level", 0) == 0) c.level = std::atoi(c.file.c_str() + 12);
    std::string text = ReadFile(content / c.file);
    json doc = json::parse(text);
    std::vector<json::json_pointer> all;
    Pointers(doc, json::json_pointer(), all);
    std::vector<json::json_pointer> numbers, lists;
    for (const auto& p : all) {
        if (doc[p].is_number()) numbers.push_back(p);
        if (doc[p].is_array() && !doc[p].empty()) lists.push_back(p);
    }
    // Kinds 0 to 5 edit the parsed document and 6 to 8 all land in the default branch, so about a
    // third of the cases damage bytes.
    const int kind = static_cast<int>(pick(9));
    // Numeric mutations aim at numbers and repetition at filled arrays. Without such a target the
    // draw is from every value, which is why the cases below test the node's type again.
    const std::vector<json::json_pointer>& from = kind <= 2 && !numbers.empty() ? numbers
                                                  : kind == 4 && !lists.empty() ? lists
                                                                                : all;
    const json::json_pointer at = from[pick(from.size())];
    json& node = doc[at];
    // Among these, 1e39 is beyond a float but within a double, and 2147483648 and -2147483649 lie
    // one step outside a 32-bit int.
    static const double extremes[] = {1e39,  -1e39,        4e7,           1e5,   1e4, -1,  0,
                                      1e-30, 2147483648.0, -2147483649.0, 1e300, 65,  0.5, 1e18};
    // These go in as raw text, because a json number could not carry them: NaN and Infinity are
    // not JSON, 1e999 overflows a double, and the last is 2^64, one more than an unsigned 64-bit
    // integer holds.
    static const char* const tokens[] = {"1e999", "-1e999", "NaN", "Infinity", "1e308", "-0", "18446744073709551616"};
    switch (kind) {
        case 0: {
            // Within reach of the authored value: the game is meant to play it, or refuse it plainly.
            const double v =
                node.is_number() ? node.get<double>() * std::uniform_real_distribution<>(0.3, 3)(random) : 1;
            c.what = at.to_string() + " = " + std::to_string(v);
            node = v;
            break;
        }
        case 1: {
            const double v = extremes[pick(std::size(extremes))];
            c.what = at.to_string() + " = " + std::to_string(v);
            node = v;
            break;
        }
        case 2: {
            const json others[] = {"x", nullptr, true, json::array(), json::object(), -7};
            const json& v = others[pick(std::size(others))];
            c.what = at.to_string() + " = " + v.dump();
            node = v;
            break;
        }
        case 3:
            if (!at.empty()) {
                c.what = "without " + at.to_string();
                // An object erases by key and an array by index, so the pointer's last part is
                // converted for the array. The two erase calls return different types; the casts
                // to void let them share one conditional.
                doc[at.parent_pointer()].is_object() ? (void)doc[at.parent_pointer()].erase(at.back())
                                                     : (void)doc[at.parent_pointer()].erase(std::stoul(at.back()));
            } else {
                c.what = "the document emptied";
                doc = json::object();
            }
            break;
        case 4:
            if (node.is_array() && !node.empty()) {
                // Adds 1 to 2000 elements: an array of 3 ends with 4 to 2003.
                const size_t copies = 1 + pick(2000);
                c.what = at.to_string() + " repeated " + std::to_string(copies) + " times";
                // Copied out first, since a reference to node[0] would dangle once push_back
                // reallocates the array.
                const json first = node[0];
                for (size_t i = 0; i < copies; ++i) node.push_back(first);
                break;
            }
            [[fallthrough]];
        case 5:
            c.what = "an unknown field";
            doc["unknownField"] = 1;  // every content file is an object
            break;
        default: {
            // Byte-level damage: a number token replaced, the file cut short or a byte changed.
            const int how = static_cast<int>(pick(3));
            // Collects the start of each run of digits, also inside strings and after a decimal
            // point. In "12.5" both the 1 and the 5 are starts: from the 1 the whole "12.5" is
            // replaced, from the 5 only the fraction. A minus sign in front stays.
            std::vector<size_t> digits;
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] >= '0' && text[i] <= '9' && (i == 0 || !(text[i - 1] >= '0' && text[i - 1] <= '9')))
                    digits.push_back(i);
            // With no digits to replace, how == 0 ends in the last branch and changes a byte.
            if (how == 0 && !digits.empty()) {
                const size_t start = digits[pick(digits.size())];
                size_t end = start;
                while (end < text.size() && std::string("0123456789.eE+-").find(text[end]) != std::string::npos) ++end;
                const char* token = tokens[pick(std::size(tokens))];
                c.what = "a number replaced by " + std::string(token);
                text.replace(start, end - start, token);
            } else if (how == 1) {
                // The cut is below the size, so at least one byte goes; a cut at 0 leaves an empty
                // file.
                const size_t cut = pick(text.size());
                c.what = "cut at byte " + std::to_string(cut);
                text.resize(cut);
            } else {
                const size_t i = pick(text.size());
                c.what = "byte " + std::to_string(i) + " changed";
                text[i] = static_cast<char>(pick(256));
            }
            // Returned from here so that the damaged bytes are kept; the dump below would write
            // the undamaged document.
            c.text = text;
            return c;
        }
    }
    c.text = doc.dump(1);
    return c;
}

// Reads the kernel's VmRSS line, given in kB: 2097152 becomes 2048. The result is 0 when there is
// no such line, as for a process that has already ended.
long ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
    return 0;
}

struct Running {
    Case c;
    fs::path dir;
    pid_t pid = 0;
    int exited = -1;  // a pidfd: readable once the process has ended
    std::chrono::steady_clock::time_point start;
    // The largest sample taken while the process ran; a case that ends before the first poll keeps
    // 0.
    long peak = 0;
};

TEST(ContentFuzz, MutatedContentIsPlayedOrRefusedNamingTheFile) {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-fuzz-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path shipped = TARNWICK_CONTENT_DIR;
    std::mt19937 random(kSeed);

    int played = 0, refused = 0;
    std::vector<Running> running;
    auto finish = [&](Running& r, int status, const char* limit) {
        const std::string err = ReadFile(r.dir / "err");
        const std::string label = "case " + r.c.file + ": " + r.c.what;
        if (limit) {
            ADD_FAILURE() << label << ": " << limit << " (peak " << r.peak << " MB)\n" << err;
        } else if (WIFSIGNALED(status)) {
            ADD_FAILURE() << label << ": ended by signal " << WTERMSIG(status) << "\n" << err;
        } else if (WEXITSTATUS(status) == 0) {
            ++played;
            EXPECT_FALSE(r.c.mustRefuse) << label << ": played";
        } else {
            ++refused;
            EXPECT_EQ(WEXITSTATUS(status), 1) << label << "\n" << err;
            const std::string named = r.c.named.front() == '/' ? r.c.named : (r.dir / r.c.named).string();
            // A file given by a flag is named after the flag; the game's own content as content.
            const std::string head = r.c.flags.empty() ? "tarnwick: the game's content cannot be used: " + named
                                                       : "tarnwick: " + r.c.flags.front() + ": ";
            if (!r.c.flags.empty()) {
                EXPECT_NE(err.find(named), std::string::npos) << label << ": not named:\n" << err;
            }
            EXPECT_EQ(err.rfind(head, 0), 0u) << label << ": the error does not name the file at fault:\n" << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << label << ": more than one line:\n" << err;
        }
        close(r.exited);
        std::error_code ec;
        fs::remove_all(r.dir, ec);
    };
    // Wakes when a game ends, and every few milliseconds to measure the running ones' memory.
    auto waitSome = [&](size_t keep) {
        while (running.size() > keep) {
            std::vector<pollfd> exits;
            for (const Running& r : running) exits.push_back({r.exited, POLLIN, 0});
            poll(exits.data(), exits.size(), 5);
            for (size_t i = 0; i < running.size(); ++i) {
                Running& r = running[i];
                int status = 0;
                const char* limit = nullptr;
                if (waitpid(r.pid, &status, WNOHANG) == 0) {
                    r.peak = std::max(r.peak, ResidentMegabytes(r.pid));
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - r.start).count();
                    if (r.peak > kMegabytesPerCase) limit = "over the memory limit";
                    if (seconds > kSecondsPerCase) limit = "over the time limit";
                    if (!limit) continue;
                    kill(r.pid, SIGKILL);
                    waitpid(r.pid, &status, 0);
                }
                finish(r, status, limit);
                running.erase(running.begin() + static_cast<long>(i));
                break;
            }
        }
    };

    std::vector<Case> cases;
    for (int i = 0; i < kCases; ++i) cases.push_back(Mutate(shipped, random, i));
    for (Case& c : SpecialCases()) cases.push_back(std::move(c));
    for (size_t i = 0; i < cases.size(); ++i) {
        Running r;
        r.c = std::move(cases[i]);
        r.dir = root / std::to_string(i);
        fs::create_directories(r.dir);
        fs::copy(shipped, r.dir / "content", fs::copy_options::recursive);
        std::vector<std::string> flags = r.c.flags;
        if (!r.c.file.empty()) {
            const fs::path at = (r.dir / "content" / r.c.file).lexically_normal();
            fs::remove(at);
            switch (r.c.kind) {
                case Case::Kind::Text:
                    std::ofstream(at, std::ios::binary | std::ios::trunc) << r.c.text;
                    break;
                case Case::Kind::Fifo:
                    ASSERT_EQ(mkfifo(at.c_str(), 0600), 0) << at;
                    break;
                case Case::Kind::DevZero:
                    fs::create_symlink("/dev/zero", at);
                    break;
                case Case::Kind::Folder:
                    fs::create_directory(at);
                    break;
            }
            for (std::string& f : flags)
                if (f == "PATH") f = at.string();
        }
        std::ofstream(r.dir / "script") << "set pref:IniSystemsValues int 1\nset pref:_Level int " << r.c.level
                                        << "\nadvance 300f\n";
        std::vector<std::string> argv = {TARNWICK_GAME_BINARY,
                                         "--headless",
                                         "--autoplay",
                                         "--content",
                                         (r.dir / "content").string(),
                                         "--data-dir",
                                         (r.dir / "data").string(),
                                         "--script",
                                         (r.dir / "script").string()};
        argv.insert(argv.end(), flags.begin(), flags.end());
        r.start = std::chrono::steady_clock::now();
        std::fflush(nullptr);
        r.pid = fork();
        ASSERT_GE(r.pid, 0);
        if (r.pid == 0) {
            if (!freopen("/dev/null", "w", stdout) || !freopen((r.dir / "err").c_str(), "w", stderr)) _exit(127);
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        r.exited = static_cast<int>(syscall(SYS_pidfd_open, r.pid, 0));
        ASSERT_GE(r.exited, 0) << "pidfd_open";
        running.push_back(std::move(r));
        waitSome(kAtOnce - 1);
    }
    waitSome(0);
    std::error_code ec;
    fs::remove_all(root, ec);
    // The mutations are meant to hit both sides.
    EXPECT_GT(played, 0);
    EXPECT_GT(refused, kCases / 4);
    std::printf("%d mutated content folders and %zu special files: %d played, %d refused\n", kCases,
                SpecialCases().size(), played, refused);
}

}  // namespace
