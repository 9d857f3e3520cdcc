/*
 * Runs short automation scripts against a fake game and checks the exit code, the printed output
 * and the calls the game received. RunScript parses the text, runs it only if parsing succeeds and
 * folds both stages into one Outcome, so a test need not know which of them refused a line.
 * FakeHost answers from fixed data and logs presses, preferences and clock changes in order. Its
 * game time moves only through Frame, so waits and conditions come out the same on each run.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/automation/ScriptRunner.h"

namespace {

// A game stand-in: one frame is 0.5 s; "race-finished" holds from 3 s on.
class FakeHost : public ScriptHost {
public:
    // The only source of game time: GameTime is half of it, so race-finished first holds at frame
    // 6 (6 * 0.5 = 3 s).
    int frames = 0;
    std::map<std::string, std::string> values{
        {"cash", "1200"}, {"form", "Spiderman"}, {"text:Canvas/Main Menu/Title", "Big Race"}};
    std::vector<std::string> pressed, prefs;
    void Frame() override { ++frames; }
    double GameTime() const override { return frames * 0.5; }
    std::optional<std::string> Read(const std::string& name, std::string& error) override {
        // Answered from the live counter rather than the map, so a script can see how many frames
        // have been stepped by that line.
        if (name == "frames") return std::to_string(frames);
        auto it = values.find(name);
        if (it == values.end()) {
            error = "unknown name '" + name + "'";
            return std::nullopt;
        }
        return it->second;
    }
    // An empty result means the condition does not exist and ends the script with code 2; false
    // means not yet, and until goes on waiting. "never" is known but stays false, which lets a
    // test reach the bound of until.
    std::optional<bool> Holds(const std::string& c, bool, std::string& error) override {
        if (c == "race-finished") return GameTime() >= 3;
        if (c == "never") return false;
        error = "unknown condition '" + c + "'";
        return std::nullopt;
    }
    // Three outcomes: true is a press that landed, false an object that cannot take it (exit code
    // 1), and an empty result a path with no object (exit code 2). Only presses that landed are
    // logged.
    std::optional<bool> Press(const std::string& path, std::string& error) override {
        if (path == "Missing/Button") {
            error = "no object at 'Missing/Button'";
            return std::nullopt;
        }
        if (path == "Covered/Button") {
            error = "nothing at 'Covered/Button' takes a press";
            return false;
        }
        pressed.push_back(path);
        return true;
    }
    bool SetPreference(const std::string& key, const std::string& type, const std::string& value,
                       std::string&) override {
        prefs.push_back(key + ":" + type + ":" + value);
        return true;
    }
    // Fails whatever the path, so a test can see the host's own error text come out with code 2.
    bool Screenshot(const std::string&, std::string& error) override {
        error = "not rendering";
        return false;
    }
    // Sets and moves share one log, so a test can check their order relative to each other.
    std::vector<std::string> clock;
    bool SetClock(const std::string& time, std::string& error) override {
        // A prefix test: "never never" is refused here, while other times are logged as they come,
        // without being checked.
        if (time.rfind("never", 0) == 0) {
            error = "'never' is not a local time";
            return false;
        }
        clock.push_back("set " + time);
        return true;
    }
    bool AdvanceClock(long long seconds, std::string&) override {
        clock.push_back("move " + std::to_string(seconds));
        return true;
    }
};

// code is what Run returned, or 2 when Parse refused the text; err then holds Parse's message
// instead of the error stream.
struct Outcome {
    int code;
    std::string out, err;
};

Outcome RunScript(const std::string& text, FakeHost& host) {
    ScriptRunner runner;
    std::istringstream in(text);
    std::string error;
    // A script that does not parse never reaches the host, so no frame is stepped for the good
    // lines before the bad one.
    if (!runner.Parse(in, error)) return {2, "", error};
    std::ostringstream out, err;
    int code = runner.Run(host, out, err);
    return {code, out.str(), err.str()};
}

// Two frames plus 1.5 s (1.5 / 0.5 = 3 frames) make the 5 that print shows. The wait then needs
// one more frame to reach 3 s, hence frames >= 6. cash > 999 holds only as a comparison of
// numbers, since "1200" sorts before "999" as text. Names, paths and values with spaces in them
// must come through whole.
TEST(ScriptRunner, RunsCommandsInOrder) {
    FakeHost host;
    auto r = RunScript(
        "# a comment line\n"
        "set pref:_Level int 3\n"
        "set pref:Name string Big Racer\n"
        "advance 2f   # two frames\n"
        "advance 1.5s\n"
        "print frames\n"
        "press Canvas/Main Menu/Play\n"
        "until race-finished within 10s\n"
        "expect frames >= 6\n"
        "expect form == Spiderman\n"
        "expect cash > 999\n"
        "expect text:Canvas/Main Menu/Title == Big Race\n",
        host);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "frames 5\n");
    EXPECT_EQ(host.prefs, (std::vector<std::string>{"_Level:int:3", "Name:string:Big Racer"}));
    EXPECT_EQ(host.pressed, (std::vector<std::string>{"Canvas/Main Menu/Play"}));
}

// Code 1 is for a script that was understood but whose expectation, wait, press or ad did not work
// out. Code 2 is for one that cannot be carried out, such as bad syntax, an unknown name or a
// missing object.
TEST(ScriptRunner, FailuresNameTheLineAndSetTheExitCode) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    };
    Case cases[] = {
        {"advance 1f\nexpect cash == 5\n", 1, "script line 2: expected cash == 5, but it is 1200"},
        {"until never within 2s\n", 1, "script line 1: 'never' did not happen"},
        {"jump 3\n", 2, "script line 1: unknown command 'jump'"},
        {"advance fast\n", 2, "script line 1: advance takes one amount"},
        // Numbers beyond the bounds stop the script before it runs, naming the line.
        {"advance 1f\nadvance 1e30s\n", 2, "script line 2: advance takes one amount"},
        {"advance 1e18f\n", 2, "script line 1: advance takes one amount"},
        {"advance 1e300f\n", 2, "script line 1: advance takes one amount"},
        {"advance 86401s\n", 2, "at most 86400s"},
        {"advance -1s\n", 2, "script line 1: advance takes one amount"},
        {"until race-finished within 1e30s\n", 2, "script line 1: the bound of until"},
        {"until race-finished within infs\n", 2, "script line 1: the bound of until"},
        {"expect cash ~ 3\n", 2, "unknown comparison '~'"},
        {"print lives\n", 2, "script line 1: unknown name 'lives'"},
        {"until rain\n", 2, "unknown condition 'rain'"},
        {"press Missing/Button\n", 2, "no object at 'Missing/Button'"},
        {"press Covered/Button\n", 1, "script line 1: nothing at 'Covered/Button' takes a press"},
        {"advance 1f\nset pref:X int 1\n", 2, "script line 2: set is allowed only before the first advance"},
        {"set pref:X bool 1\n", 2, "the type is int, float or string"},
        {"screenshot a.png\n", 2, "not rendering"},
        {"ad skip\n", 2, "script line 1: ad takes 'watch' (to its end) or 'close' (now)"},
        {"ad watch\n", 1, "script line 1: there are no ads in this game"},
    };
    for (auto& c : cases) {
        // A fresh host for each script, so frames stepped by one case cannot count in the next.
        FakeHost host;
        auto r = RunScript(c.script, host);
        EXPECT_EQ(r.code, c.code) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
    }
}

// Unlike a preference, the clock may be set after an advance. Amounts reach the host in whole
// seconds with their sign: 25h is 25 * 3600 = 90000, -30m is -1800 and 2d is 2 * 86400 = 172800.
TEST(ScriptRunner, SetsAndMovesTheDeviceClockAtAnyPoint) {
    FakeHost host;
    auto r = RunScript(
        "set clock 2026-12-24 10:00:00\n"
        "advance 1f\n"
        "advance-clock 25h\n"
        "advance-clock -30m\n"
        "advance-clock 2d\n"
        "advance-clock 90s\n"
        "set clock 2027-01-01 00:00:00\n",
        host);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(host.clock, (std::vector<std::string>{"set 2026-12-24 10:00:00", "move 90000", "move -1800",
                                                    "move 172800", "move 90", "set 2027-01-01 00:00:00"}));
    struct Case {
        const char* script;
        const char* message;
    };
    // In turn: no unit, an unknown unit, a fraction, an amount too large and a date without a
    // time. The last has the two words that set clock expects, so it gets as far as the host,
    // whose refusal also gives code 2.
    for (const Case& c : {Case{"advance-clock 25\n", "advance-clock takes one amount"},
                          Case{"advance-clock 1w\n", "advance-clock takes one amount"},
                          Case{"advance-clock 2.5h\n", "advance-clock takes one amount"},
                          Case{"advance-clock 99999999d\n", "advance-clock takes one amount"},
                          Case{"set clock 2026-12-24\n", "set clock takes a local time"},
                          Case{"set clock never never\n", "'never' is not a local time"}}) {
        FakeHost h;
        auto failed = RunScript(c.script, h);
        EXPECT_EQ(failed.code, 2) << c.script;
        EXPECT_NE(failed.err.find(c.message), std::string::npos) << c.script << " gave: " << failed.err;
    }
}

}  // namespace
