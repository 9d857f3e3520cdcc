/*
 * Turns script text into checked commands, then plays them in order against a ScriptHost. Parse
 * checks the shape of a line and rejoins its words so that args has a fixed layout for its verb;
 * Run relies on this when it indexes args and ignores the results of the amount parsers. Names,
 * paths and conditions are known to the host alone, so mistakes in them come up during Run. Run
 * asks for frames in advance and until; its other commands act between frames.
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// The longest run one command may ask for: a day of game time, or that many frames at 60 per second.
constexpr double kMaxSeconds = 86400;
// Comes to 5184000, the figure that Parse's error text quotes.
constexpr double kMaxFrames = kMaxSeconds * 60;

// "2.5s" -> seconds, "120f" -> frames, each from 0 up to a day's worth.
bool ParseAmount(const std::string& text, double& amount, bool& frames) {
    if (text.size() < 2) return false;
    char unit = text.back();
    if (unit != 's' && unit != 'f') return false;
    std::string number = text.substr(0, text.size() - 1);
    char* end = nullptr;
    amount = std::strtod(number.c_str(), &end);
    // Written as !(amount >= 0) so that NaN, which strtod accepts, is refused along with negative
    // numbers.
    if (end == number.c_str() || *end != '\0' || !(amount >= 0)) return false;
    frames = unit == 'f';
    // Refuses infinity too, and keeps a frame count small enough for the cast to long in Run.
    if (amount > (frames ? kMaxFrames : kMaxSeconds)) return false;
    // Frames must be whole: 2.5s passes, 2.5f does not.
    return !frames || amount == std::floor(amount);
}

// "25h", "-30m", "2d", "90s" -> seconds.
bool ParseClockAmount(const std::string& text, long long& seconds) {
    if (text.size() < 2) return false;
    long long unit = 0;
    switch (text.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            return false;
    }
    const std::string number = text.substr(0, text.size() - 1);
    char* end = nullptr;
    const long long value = std::strtoll(number.c_str(), &end, 10);
    // A clock moved by more than a thousand years is a typing error, not a test.
    if (end == number.c_str() || *end != '\0' || std::llabs(value) > 400000LL * 24 * 3600 / unit) return false;
    // The limit above is divided by the unit, so it is the same span for all four: 400000 for d,
    // 9600000 for h.
    seconds = value * unit;
    return true;
}

// The whole text must be a number: "12" passes, "12 s" and an empty text do not.
bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

// Compares as numbers only when both sides are numbers, so 10 > 9 holds although "10" sorts before
// "9" as text, and 1.0 == 1 holds too. Otherwise the texts are compared character by character.
bool Compare(const std::string& lhs, const std::string& op, const std::string& rhs) {
    double a, b;
    if (ParseNumber(lhs, a) && ParseNumber(rhs, b)) {
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        // What is left is >=, since Parse lets no other operator through.
        return a >= b;
    }
    int c = lhs.compare(rhs);
    if (op == "==") return c == 0;
    if (op == "!=") return c != 0;
    if (op == "<") return c < 0;
    if (op == "<=") return c <= 0;
    if (op == ">") return c > 0;
    return c >= 0;
}

constexpr double kDefaultUntilBound = 120.0;

// Joins words[from] up to, but not including, words[to] with single spaces, so a wider gap in the
// script shrinks to one space.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

}  // namespace

// Stops at the first bad line with the commands before it still in commands_, so Run must not
// follow a false result.
bool ScriptRunner::Parse(std::istream& in, std::string& error) {
    commands_.clear();
    std::string text;
    int line = 0;
    auto fail = [&](const std::string& why) {
        error = "script line " + std::to_string(line) + ": " + why;
        return false;
    };
    while (std::getline(in, text)) {
        ++line;
        // A '#' cuts the line wherever it stands, so no path, value or file name can hold one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        ScriptCommand c;
        c.line = line;
        // Blank and comment lines give no command but have been counted, so the line numbers in
        // messages match the script.
        if (!(words >> c.verb)) continue;
        // The rest of the line: set's string value and paths may hold spaces, so keep words in order.
        for (std::string w; words >> w;) c.args.push_back(w);
        const auto n = c.args.size();
        if (c.verb == "advance") {
            double amount;
            bool frames;
            if (n != 1 || !ParseAmount(c.args[0], amount, frames))
                return fail("advance takes one amount such as 2.5s or 120f, at most 86400s or 5184000f");
        } else if (c.verb == "until") {
            if (n != 1 && !(n == 3 && c.args[1] == "within"))
                return fail("until takes a condition and an optional 'within 90s'");
            double amount;
            bool frames;
            // A bound in frames is refused because Run measures it in game time.
            if (n == 3 && (!ParseAmount(c.args[2], amount, frames) || frames))
                return fail("the bound of until is a time such as 90s, at most 86400s");
        } else if (c.verb == "press" || c.verb == "screenshot" || c.verb == "print") {
            if (n < 1) return fail(c.verb + " takes one argument");
            if (c.verb == "screenshot" && n != 1) return fail("screenshot takes one file name");
            c.args = {Join(c.args, 0, n)};  // object names in paths may hold spaces
        } else if (c.verb == "expect") {
            static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
            // NAME may hold spaces (paths), so the comparison is the first operator word after it.
            size_t op = 1;
            while (op < n && std::find(ops.begin(), ops.end(), c.args[op]) == ops.end()) ++op;
            // The search began at the second word, so NAME has at least one. `expect cash == 500`
            // has n = 3 and op = 1; op == n means that no operator was found, op + 1 == n that no
            // value follows it.
            if (n < 3 || op + 1 >= n) {
                if (n >= 3 && op == n) return fail("unknown comparison '" + c.args[1] + "'");
                return fail("expect takes NAME OP VALUE");
            }
            // `expect text:Best Time == 12 s` becomes "text:Best Time", "==" and "12 s".
            c.args = {Join(c.args, 0, op), c.args[op], Join(c.args, op + 1, n)};
        } else if (c.verb == "set" && n >= 1 && c.args[0] == "clock") {
            // This branch has to come before the general set, which would refuse clock for lacking
            // "pref:".
            if (n != 3) return fail("set clock takes a local time such as 2026-12-24 10:00:00");
            c.args = {"clock", Join(c.args, 1, n)};
        } else if (c.verb == "advance-clock") {
            long long seconds;
            if (n != 1 || !ParseClockAmount(c.args[0], seconds))
                return fail("advance-clock takes one amount such as 25h, 30m, -2d or 90s");
        } else if (c.verb == "set") {
            // Testing n first makes sure that args[0] exists; rfind from position 0 is a
            // starts-with test.
            if (n < 3 || c.args[0].rfind("pref:", 0) != 0)
                return fail("set takes pref:KEY TYPE VALUE, or clock followed by a local time");
            if (c.args[1] != "int" && c.args[1] != "float" && c.args[1] != "string")
                return fail("set: the type is int, float or string, not '" + c.args[1] + "'");
            // Whether the value suits the type is left to the host's SetPreference.
            c.args = {c.args[0], c.args[1], Join(c.args, 2, n)};
        } else if (c.verb == "ad") {
            if (n != 1 || (c.args[0] != "watch" && c.args[0] != "close"))
                return fail("ad takes 'watch' (to its end) or 'close' (now)");
        } else if (c.verb == "low-memory") {
            if (n != 0) return fail("low-memory takes no argument");
        } else if (c.verb == "test-panel") {
            if (n != 1 || (c.args[0] != "open" && c.args[0] != "close")) return fail("test-panel takes open or close");
        } else {
            return fail("unknown command '" + c.verb + "'");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

int ScriptRunner::Run(ScriptHost& host, std::ostream& out, std::ostream& err) {
    // Becomes true with the first advance or until, even one that runs no frame.
    bool advanced = false;
    for (const ScriptCommand& c : commands_) {
        std::string error;
        auto stop = [&](int code, const std::string& why) {
            err << "script line " << c.line << ": " << why << "\n";
            return code;
        };
        if (c.verb == "advance") {
            double amount;
            bool frames;
            // Parse has accepted this text already, so both results are set.
            ParseAmount(c.args[0], amount, frames);
            advanced = true;
            if (frames) {
                for (long i = 0; i < static_cast<long>(amount); ++i) host.Frame();
            } else {
                // The small allowance keeps rounding from costing an extra frame: ten frames of
                // 0.1 s add up to just under 1.0, and `advance 1s` would otherwise run an
                // eleventh.
                double end = host.GameTime() + amount - 1e-9;
                while (host.GameTime() < end) host.Frame();
            }
        } else if (c.verb == "until") {
            double bound = kDefaultUntilBound;
            bool frames;
            if (c.args.size() == 3) ParseAmount(c.args[2], bound, frames);
            // The first ask passes begin = true, so that the host can note the state the wait is
            // to see change.
            auto first = host.Holds(c.args[0], true, error);
            if (!first) return stop(2, error);
            advanced = true;
            double end = host.GameTime() + bound;
            bool holds = *first;
            while (!holds) {
                // The bound is looked at only while the condition is false, so a condition met in
                // the very frame that crosses the bound still passes.
                if (host.GameTime() >= end)
                    return stop(1, "'" + c.args[0] + "' did not happen within " + std::to_string(bound) + " s");
                host.Frame();
                // Dereferenced without a test: a condition the host knew at the first ask must
                // stay known to it.
                holds = *host.Holds(c.args[0], false, error);
            }
        } else if (c.verb == "press") {
            auto pressed = host.Press(c.args[0], error);
            if (!pressed) return stop(2, error);
            if (!*pressed) return stop(1, error);
        } else if (c.verb == "print") {
            auto v = host.Read(c.args[0], error);
            if (!v) return stop(2, error);
            out << c.args[0] << " " << *v << "\n";
            // Flushed so that a program reading the output through a pipe gets the value at once.
            out.flush();
        } else if (c.verb == "expect") {
            auto v = host.Read(c.args[0], error);
            if (!v) return stop(2, error);
            if (!Compare(*v, c.args[1], c.args[2]))
                return stop(1, "expected " + c.args[0] + " " + c.args[1] + " " + c.args[2] + ", but it is " + *v);
        } else if (c.verb == "set" && c.args[0] == "clock") {
            if (!host.SetClock(c.args[1], error)) return stop(2, error);
        } else if (c.verb == "advance-clock") {
            long long seconds = 0;
            ParseClockAmount(c.args[0], seconds);
            if (!host.AdvanceClock(seconds, error)) return stop(2, error);
        } else if (c.verb == "set") {
            // Concerns preferences only: set clock has its own branch above and may come at any
            // time.
            if (advanced) return stop(2, "set is allowed only before the first advance");
            // Drops the five characters of "pref:", which Parse has made sure of.
            if (!host.SetPreference(c.args[0].substr(5), c.args[1], c.args[2], error)) return stop(2, error);
        } else if (c.verb == "screenshot") {
            if (!host.Screenshot(c.args[0], error)) return stop(2, error);
        } else if (c.verb == "ad") {
            // Code 1, as for a failed press: the script is sound, but this step could not be done.
            if (!host.EndAd(c.args[0] == "watch", error)) return stop(1, error);
        } else if (c.verb == "low-memory") {
            if (!host.LowMemory(error)) return stop(2, error);
        } else if (c.verb == "test-panel") {
            if (!host.TestPanel(c.args[0] == "open", error)) return stop(2, error);
        }
    }
    return 0;
}
