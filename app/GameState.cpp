/*
 * The automation scripts' view of a running game: it steps frames, reads named values, tests the
 * conditions a script waits for, presses widgets and changes the clock or the preferences. Reads
 * pass through several name tables in a fixed order, and the first table that knows a name answers
 * it. Failures are reported through `error` and the return value, so the script runner decides
 * what to do. The object owns the manual clock it may install and has to outlive its use.
 */
#include "app/GameState.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/AdNames.h"
#include "app/FeedbackState.h"
#include "app/FrameworkNames.h"
#include "app/OperatorActions.h"
#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Queries.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {

// The stream's default of six significant digits hides float noise: 0.1f prints "0.1", not
// 0.100000001. Large values turn to exponents, so 1234567 prints "1.23457e+06".
std::string Format(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

GameState::GameState(Engine& engine, std::function<void()> frame,
                     std::function<bool(const std::string&, std::string&)> screenshot, int startingCash)
    : engine_(engine),
      frame_(std::move(frame)),
      screenshot_(std::move(screenshot)),
      menuSeen_(engine, [] { return MenuShown(); }),
      startingCash_(startingCash) {}

// A full-screen ad stops game time; the script's time goes on with the ad's real time, so advance and
// until never wait on a paused game.
double GameState::GameTime() const { return engine_.time() + adTime_; }

// The ad is looked for before the frame runs, because the frame itself may close it. The frame's
// real time is added only if an ad was up at its start: three such frames of 0.02 s move the
// script's time on by 0.06 s.
void GameState::Frame() {
    const bool underAd = AdNames::AdShown(engine_);
    frame_();
    if (underAd) adTime_ += engine_.unscaledDeltaTime();
}

bool GameState::EndAd(bool watched, std::string& error) { return AdNames::EndAd(engine_, watched, error); }

bool GameState::RaceFinished() { return Queries::Holds("race-finished"); }

bool GameState::MenuShown() { return Queries::Holds("menu-shown"); }

// Names registered with Queries win over every name below. A nullopt comes with `error` set,
// either because the name is unknown or because its source does not exist yet.
std::optional<std::string> GameState::Read(const std::string& name, std::string& error) {
    // The game's own names, each registered where its value lives.
    if (Queries::Knows(name)) return Queries::Read(name, error);
    auto need = [&](bool present, const char* what) {
        if (!present) error = "'" + name + "' cannot be read now: there is no " + what;
        return present;
    };
    if (name == "scene") return engine_.SceneName(engine_.activeScene());
    if (FrameworkNames::Knows(name)) return FrameworkNames::Read(engine_, name, error);
    if (AdNames::Knows(name)) return AdNames::Read(engine_, name, error);
    // The type is not part of the name, so the key is tried as an int, then a float, then a
    // string.
    if (name.rfind("pref:", 0) == 0) {
        if (!need(PreferenceStore::HasCurrent(), "preference store")) return std::nullopt;
        auto& store = PreferenceStore::current();
        std::string key = name.substr(5);
        // The store answers the default for a key of another type, so two different defaults tell.
        if (store.GetInt(key, INT_MIN) != INT_MIN || store.GetInt(key, INT_MAX) != INT_MAX)
            return std::to_string(store.GetInt(key));
        // NaN serves as the default here, so a stored NaN cannot be told from a missing float and
        // falls through to the string test.
        float f = store.GetFloat(key, NAN);
        if (!std::isnan(f)) return Format(f);
        // A stored string gives the same answer to both calls, even if it equals one of the
        // defaults; only a missing key returns two different texts.
        std::string a = store.GetString(key, "\x01"), b = store.GetString(key, "\x02");
        if (a == b) return a;
        return std::string("(absent)");
    }
    if (name.rfind("text:", 0) == 0 || name.rfind("active:", 0) == 0) {
        bool text = name[0] == 't';
        std::string path = name.substr(text ? 5 : 7);
        GameObject* object = engine_.FindObject(path);
        if (!object) {
            error = "no object at path '" + path + "'";
            return std::nullopt;
        }
        // Activity counts the parents too: an enabled object under a disabled one reads "false".
        // The text branch below does not check it.
        if (!text) return std::string(object->activeInHierarchy() ? "true" : "false");
        auto* label = object->GetComponent<Text>();
        if (!label) {
            error = "the object at '" + path + "' has no text label";
            return std::nullopt;
        }
        return label->text;
    }
    bool known = false;
    // The test is on `known`, not on the value, so a feedback name that cannot be read now returns
    // its own error instead of "unknown name".
    if (auto value = FeedbackState::Read(engine_, name, error, known); known) return value;
    if (name == "clock") return DeviceClock::Format(DeviceClock::current().Now());
    error = "unknown name '" + name + "'";
    return std::nullopt;
}

// The manual clock is made on first use, so a script that never touches the time keeps the
// device's clock. It starts from the current time, so installing it causes no jump, and it is
// given the engine's real time to run on. The callback holds `this`, so the object must stay where
// it is.
ManualDeviceClock& GameState::Clock() {
    if (!clock_) {
        clock_ = std::make_unique<ManualDeviceClock>(DeviceClock::current().Now(),
                                                     [this] { return engine_.realtimeSinceStartup(); });
        DeviceClock::SetCurrent(clock_.get());
    }
    return *clock_;
}

// The shared pointer is cleared before clock_ is destroyed, or later readers would use a dead
// clock. If no manual clock was made, the current one is left alone.
GameState::~GameState() {
    if (clock_) DeviceClock::SetCurrent(nullptr);
}

bool GameState::SetClock(const std::string& time, std::string& error) {
    auto parsed = DeviceClock::Parse(time);
    if (!parsed) {
        error = "'" + time + "' is not a local time yyyy-MM-dd HH:mm:ss";
        return false;
    }
    // Clock() is reached only after the text has parsed, so a bad time does not install a manual
    // clock.
    Clock().Set(*parsed);
    return true;
}

bool GameState::AdvanceClock(long long seconds, std::string& error) {
    (void)error;
    Clock().Advance(std::chrono::seconds(seconds));
    return true;
}

// `begin` marks the first check of a wait, which takes the starting point; later checks pass false
// and compare with it. The race-finished and ad-shown conditions need no starting point and ignore
// it.
std::optional<bool> GameState::Holds(const std::string& condition, bool begin, std::string& error) {
    if (condition == "race-finished") return RaceFinished();
    if (condition == "menu-shown") {
        if (begin) menuSeen_.Reset();
        // The watcher covers a menu that appeared and closed again between two checks, and the
        // direct test covers one already up when the wait starts.
        return MenuShown() || menuSeen_.seen();
    }
    if (condition == "ad-shown") return AdNames::AdShown(engine_);
    if (condition == "level-loaded") {
        if (begin) {
            // A race already loaded does not satisfy the wait: only a different manager, present
            // together with the UI manager, counts as a new level. Without this a wait after a
            // restart could end on the old race.
            raceAtBegin_ = RunnerControllerManager::Instance;
            return false;
        }
        auto now = RunnerControllerManager::Instance;
        return now && now != raceAtBegin_ && UIManager::Instance;
    }
    error = "unknown condition '" + condition + "' (race-finished, level-loaded, menu-shown or ad-shown)";
    return std::nullopt;
}

// There are three outcomes: nullopt when the path names no object, false when the object exists
// but cannot be pressed now, and true when the press was taken.
std::optional<bool> GameState::Press(const std::string& path, std::string& error) {
    GameObject* object = engine_.FindObject(path);
    if (!object) {
        error = "no object at path '" + path + "'";
        return std::nullopt;
    }
    if (!object->activeInHierarchy()) {
        error = "the object at '" + path + "' is not active";
        return false;
    }
    if (!EventSystem::current().Press(*object)) {
        error = "nothing at '" + path + "' takes a press (hidden behind another widget or not a widget)";
        return false;
    }
    return true;
}

bool GameState::SetPreference(const std::string& key, const std::string& type, const std::string& value,
                              std::string& error) {
    if (!PreferenceStore::HasCurrent()) {
        error = "there is no preference store";
        return false;
    }
    auto& store = PreferenceStore::current();
    // A missing marker reads as 0, the same as a profile never launched. The first-launch values
    // must be stored before the script's own, which then replaces any of them it names.
    if (store.GetInt(GameDataHandler::ini_system_values, 0) == 0) {
        // A fresh profile: the first launch would write its level, cash and marker over the script's value.
        GameDataHandler::StoreFirstLaunch(store, startingCash_);
    }
    try {
        size_t used = 0;
        if (type == "int") {
            long v = std::stol(value, &used);
            // `used` catches trailing text: "12abc" stops after 2 of 5 characters and is refused.
            // The explicit range test is needed where long is wider than int.
            if (used != value.size() || v < INT_MIN || v > INT_MAX) throw std::invalid_argument(value);
            store.SetInt(key, static_cast<int>(v));
        } else if (type == "float") {
            float v = std::stof(value, &used);
            if (used != value.size()) throw std::invalid_argument(value);
            store.SetFloat(key, v);
        } else {
            // Any type other than "int" or "float" is stored as a string, exactly as given.
            store.SetString(key, value);
        }
    } catch (const std::logic_error&) {
        // stol and stof throw invalid_argument for text that is no number and out_of_range for one
        // too large; both derive from logic_error, so one handler serves them and the throws
        // above.
        error = "'" + value + "' is not a valid " + type;
        return false;
    }
    return true;
}

bool GameState::Screenshot(const std::string& file, std::string& error) {
    // An empty callback is how a run without rendering is recognised, and the skipped picture
    // counts as success so the script goes on.
    if (!screenshot_) {
        // Headless runs draw nothing; the same script still runs there.
        std::fprintf(stderr, "screenshot %s skipped: nothing is rendered when headless\n", file.c_str());
        return true;
    }
    return screenshot_(file, error);
}

bool GameState::LowMemory(std::string& error) { return OperatorActions::LowMemory(engine_, error); }

bool GameState::TestPanel(bool open, std::string& error) { return OperatorActions::TestPanel(open, error); }
