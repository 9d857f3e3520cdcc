#include "app/GameState.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/FeedbackState.h"
#include "app/AdNames.h"
#include "app/FrameworkNames.h"
#include "app/OperatorActions.h"
#include "engagement/DailyRewards.h"
#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {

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

void GameState::Frame() {
    const bool underAd = AdNames::AdShown(engine_);
    frame_();
    if (underAd) adTime_ += engine_.unscaledDeltaTime();
}

bool GameState::EndAd(bool watched, std::string& error) { return AdNames::EndAd(engine_, watched, error); }

bool GameState::RaceFinished() {
    auto race = RunnerControllerManager::Instance;
    return race && race->isRaceOver;
}

bool GameState::MenuShown() {
    auto ui = UIManager::Instance;
    return ui && ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy();
}

std::optional<std::string> GameState::Read(const std::string& name, std::string& error) {
    auto data = GameDataHandler::instance;
    auto race = RunnerControllerManager::Instance;
    auto need = [&](bool present, const char* what) {
        if (!present) error = "'" + name + "' cannot be read now: there is no " + what;
        return present;
    };
    if (name == "level") {
        if (!need(bool(data), "player data")) return std::nullopt;
        return std::to_string(data->GetCurrentLevel());
    }
    if (name == "display-level") {
        if (!need(bool(data), "player data")) return std::nullopt;
        return std::to_string(data->DisplayLevelNumber());
    }
    if (name == "cash") {
        if (!need(bool(data), "player data")) return std::nullopt;
        return std::to_string(data->GetCashValue());
    }
    if (name == "form") {
        if (!need(race && race->currentRunner, "race")) return std::nullopt;
        return std::string(RunnerVehicleTypeName(race->currentRunner->DataToUse->TypeIs));
    }
    if (name == "position") {
        if (!need(bool(race), "race")) return std::nullopt;
        return std::to_string(race->MyPosition);
    }
    if (name == "earning") {
        if (!need(bool(race), "race")) return std::nullopt;
        return std::to_string(race->TotalEarning);
    }
    if (name == "scene") return engine_.SceneName(engine_.activeScene());
    if (FrameworkNames::Knows(name)) return FrameworkNames::Read(engine_, name, error);
    if (AdNames::Knows(name)) return AdNames::Read(engine_, name, error);
    if (name.rfind("pref:", 0) == 0) {
        if (!need(PreferenceStore::HasCurrent(), "preference store")) return std::nullopt;
        auto& store = PreferenceStore::Current();
        std::string key = name.substr(5);
        // The store answers the default for a key of another type, so two different defaults tell.
        if (store.GetInt(key, INT_MIN) != INT_MIN || store.GetInt(key, INT_MAX) != INT_MAX)
            return std::to_string(store.GetInt(key));
        float f = store.GetFloat(key, NAN);
        if (!std::isnan(f)) return Format(f);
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
        if (!text) return std::string(object->activeInHierarchy() ? "true" : "false");
        auto* label = object->GetComponent<Text>();
        if (!label) {
            error = "the object at '" + path + "' has no text label";
            return std::nullopt;
        }
        return label->text;
    }
    bool known = false;
    if (auto value = FeedbackState::Read(engine_, name, error, known); known) return value;
    if (auto meta = ReadMeta(name, error); meta || !error.empty()) return meta;
    error = "unknown name '" + name + "'";
    return std::nullopt;
}

// The progression screens' names; nullopt with an empty error for a name that is not one of them.
std::optional<std::string> GameState::ReadMeta(const std::string& name, std::string& error) {
    if (name == "clock") return DeviceClock::Format(DeviceClock::Current().Now());
    if (name.rfind("daily-", 0) == 0) {
        auto ui = UIManager::Instance;
        DailyRewards* calendar = ui ? ui->dailyRewards.get() : nullptr;
        if (!calendar) {
            error = "'" + name + "' cannot be read now: there is no daily-reward calendar";
            return std::nullopt;
        }
        if (name == "daily-day") return std::to_string(calendar->RewardIndex() + 1);
        if (name == "daily-state") return std::string(calendar->IsRewardClaimable() ? "claim" : "next");
        if (name == "daily-time-left") {
            const long long left = calendar->NextRewardSpan().count();
            return std::to_string(left > 0 ? left : 0);
        }
        return std::nullopt;
    }
    if (name.rfind("upgrade-level:", 0) == 0) {
        auto upgrades = UpgradeManager::instance;
        if (!upgrades) {
            error = "'" + name + "' cannot be read now: there is no upgrade row";
            return std::nullopt;
        }
        const std::string number = name.substr(14);
        const size_t count = upgrades->UpgradeBtns.size();
        char* end = nullptr;
        const unsigned long n = std::strtoul(number.c_str(), &end, 10);
        if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0])) || *end != '\0' || n < 1 ||
            n > count) {
            error = "'" + name + "': the upgrade row has buttons 1 to " + std::to_string(count);
            return std::nullopt;
        }
        return std::to_string(UpgradeManager::GetValue(upgrades->UpgradeBtns[n - 1].UpgradeBtnString));
    }
    if (name == "drone-selected") return std::to_string(DroneSelection::SelectedDroneIndex());
    if (name == "drones-unlocked" || name == "drone-shown") {
        auto ui = UIManager::Instance;
        auto race = RunnerControllerManager::Instance;
        if (name == "drone-shown") {
            if (!race) {
                error = "'" + name + "' cannot be read now: there is no race";
                return std::nullopt;
            }
            for (size_t i = 0; i < race->allDrones.size(); ++i)
                if (race->allDrones[i] && race->allDrones[i]->activeInHierarchy()) return std::to_string(i);
            return std::string("none");
        }
        if (!ui || !ui->droneSelection) {
            error = "'" + name + "' cannot be read now: there is no drone panel";
            return std::nullopt;
        }
        std::string list;
        for (const auto& button : ui->droneSelection->droneSelectionButtons)
            if (button && !button->IsLocked()) list += (list.empty() ? "" : ",") + std::to_string(button->index);
        return list.empty() ? std::string("none") : list;
    }
    return std::nullopt;
}

ManualDeviceClock& GameState::Clock() {
    if (!clock_) {
        clock_ = std::make_unique<ManualDeviceClock>(DeviceClock::Current().Now(),
                                                     [this] { return engine_.realtimeSinceStartup(); });
        DeviceClock::SetCurrent(clock_.get());
    }
    return *clock_;
}

GameState::~GameState() {
    if (clock_) DeviceClock::SetCurrent(nullptr);
}

bool GameState::SetClock(const std::string& time, std::string& error) {
    auto parsed = DeviceClock::Parse(time);
    if (!parsed) {
        error = "'" + time + "' is not a local time yyyy-MM-dd HH:mm:ss";
        return false;
    }
    Clock().Set(*parsed);
    return true;
}

bool GameState::AdvanceClock(long long seconds, std::string& error) {
    (void)error;
    Clock().Advance(std::chrono::seconds(seconds));
    return true;
}

std::optional<bool> GameState::Holds(const std::string& condition, bool begin, std::string& error) {
    if (condition == "race-finished") return RaceFinished();
    if (condition == "menu-shown") {
        if (begin) menuSeen_.Reset();
        return MenuShown() || menuSeen_.seen();
    }
    if (condition == "ad-shown") return AdNames::AdShown(engine_);
    if (condition == "level-loaded") {
        if (begin) {
            raceAtBegin_ = RunnerControllerManager::Instance;
            return false;
        }
        auto now = RunnerControllerManager::Instance;
        return now && now != raceAtBegin_ && UIManager::Instance;
    }
    error = "unknown condition '" + condition + "' (race-finished, level-loaded, menu-shown or ad-shown)";
    return std::nullopt;
}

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
    if (!engine_.Service<EventSystem>().Press(*object)) {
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
    auto& store = PreferenceStore::Current();
    if (store.GetInt(GameDataHandler::ini_system_values, 0) == 0) {
        // A fresh profile: the first launch would write its level, cash and marker over the script's value.
        GameDataHandler::StoreFirstLaunch(store, startingCash_);
    }
    try {
        size_t used = 0;
        if (type == "int") {
            long v = std::stol(value, &used);
            if (used != value.size() || v < INT_MIN || v > INT_MAX) throw std::invalid_argument(value);
            store.SetInt(key, static_cast<int>(v));
        } else if (type == "float") {
            float v = std::stof(value, &used);
            if (used != value.size()) throw std::invalid_argument(value);
            store.SetFloat(key, v);
        } else {
            store.SetString(key, value);
        }
    } catch (const std::logic_error&) {
        error = "'" + value + "' is not a valid " + type;
        return false;
    }
    return true;
}

bool GameState::Screenshot(const std::string& file, std::string& error) {
    if (!screenshot_) {
        // Headless runs draw nothing; the same script still runs there.
        std::fprintf(stderr, "screenshot %s skipped: nothing is rendered when headless\n", file.c_str());
        return true;
    }
    return screenshot_(file, error);
}

bool GameState::LowMemory(std::string& error) { return OperatorActions::LowMemory(engine_, error); }

bool GameState::TestPanel(bool open, std::string& error) { return OperatorActions::TestPanel(open, error); }
