#pragma once
// ScriptRunner: drives a running game from a script, one command a line; '#' starts a comment.
//
//   advance 2.5s | advance 120f           run game time (seconds of game time) or a number of frames,
//                                         at most 86400 s or 5184000 frames (a day at 60 frames a second)
//   until COND [within 90s]               advance frame by frame until COND holds; fails at the bound
//                                         (default bound 120 s of game time, at most 86400 s)
//   press PATH                            pointer press and release on the widget at that object path
//   print NAME                            writes "NAME VALUE" on its own line
//   expect NAME OP VALUE                  OP is ==, !=, <, <=, >, >=; numbers compare as numbers
//   set pref:KEY int|float|string VALUE   write a stored preference; only before the first advance
//   set clock 2026-12-24 10:00:00         set the device's local clock; it runs on from there with the
//                                         game's real time (frame by frame when headless)
//   advance-clock 25h                     move the device clock by s, m, h or d; a leading '-' moves it back
//   screenshot FILE.png                   save the current frame (only when rendering)
//   ad watch | ad close                   end the full-screen ad on screen: watched to its end, or closed now
//   low-memory                            the system's low-memory notification, now
//   test-panel open | test-panel close    open or close the test panel (a testing build only)
//
// Object paths name objects from a root down, separated by '/', e.g. "Canvas/MainMenu/PlayBtn"; a name
// alone finds the first object of that name. Conditions and names are the host's (see GameState).
//
// Exit codes: 0 when the script ran to its end, 1 when an expect, an until or a press failed (the message
// names the line), 2 for a script that cannot run: unknown command, name, path or condition, or bad syntax.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs one frame of the game.
    virtual void Frame() = 0;
    // Game seconds since start (scaled time).
    virtual double GameTime() const = 0;
    // The value of a readable name, or nullopt with `error` set when the name is unknown.
    virtual std::optional<std::string> Read(const std::string& name, std::string& error) = 0;
    // Whether the condition holds now; nullopt with `error` set when the condition is unknown.
    // `begin` is called once when an until command starts, so conditions such as "level-loaded" can
    // remember what they wait to change.
    virtual std::optional<bool> Holds(const std::string& condition, bool begin, std::string& error) = 0;
    // Press and release the pointer on the object at `path`. nullopt with `error` when no object has that
    // path (the script cannot run); false with `error` when it is there but takes no press now (inactive,
    // covered by another widget, not a widget): a failed step, as a failed expect is.
    virtual std::optional<bool> Press(const std::string& path, std::string& error) = 0;
    // Store a preference; false with `error` for a bad type or value.
    virtual bool SetPreference(const std::string& key, const std::string& type, const std::string& value,
                               std::string& error) = 0;
    // Save a screenshot; false with `error` when not rendering or the file cannot be written.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // Set the device clock to a local time "yyyy-MM-dd HH:mm:ss", or move it by `seconds`.
    virtual bool SetClock(const std::string& /*time*/, std::string& error) {
        error = "this game has no device clock to set";
        return false;
    }
    virtual bool AdvanceClock(long long /*seconds*/, std::string& error) {
        error = "this game has no device clock to move";
        return false;
    }
    // End the full-screen ad on screen as a viewer would; false with `error` when none is up.
    virtual bool EndAd(bool /*watched*/, std::string& error) {
        error = "there are no ads in this game";
        return false;
    }
    // Raise the low-memory notification; open or close the test panel. False with `error` when the game
    // has no such thing.
    virtual bool LowMemory(std::string& error) {
        error = "this game has no low-memory handler";
        return false;
    }
    virtual bool TestPanel(bool /*open*/, std::string& error) {
        error = "this game has no test panel";
        return false;
    }
};

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

class ScriptRunner {
public:
    // Parses a whole script; on a syntax error returns false with `error` naming the line.
    bool Parse(std::istream& in, std::string& error);
    // Runs the parsed commands against the host; output of print goes to `out`, failures to `err`.
    // Returns the exit code (see above).
    int Run(ScriptHost& host, std::ostream& out, std::ostream& err);
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};
