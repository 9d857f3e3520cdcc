#pragma once
// GameState: what scripts and the headless runner read of the running game, and how they act on it.
//
// Names:  level  display-level  cash  form  position  earning  scene  pref:KEY  text:PATH  active:PATH,
//         clock  daily-day  daily-state  daily-time-left  upgrade-level:N  drone-selected  drones-unlocked
//         drone-shown, the sound and haptics names of FeedbackState, and
//         remote:KEY  events:SERVICE  rejected-events  toast (see FrameworkNames.h)
// Conditions:  race-finished (the race result has been paid), level-loaded (a new race has been set up
// since the until began), menu-shown (the main menu panel is visible now, or was at the end of a frame
// since the until began, even if something pressed Play right after that frame).
//
// A preference set on a fresh profile (never launched) first does what the first launch does, marking
// the profile as launched with level 1 and the starting cash, so the launch keeps the script's value
// instead of overwriting it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/automation/FrameLatch.h"
#include "app/automation/ScriptRunner.h"
#include "platform/device/ManualDeviceClock.h"
#include "platform/engine/Object.h"

class RunnerControllerManager;

class Engine;

class GameState : public ScriptHost {
public:
    // `frame` runs one frame; `screenshot` saves one (empty when not rendering).
    // `startingCash` is the cash of a first launch.
    GameState(Engine& engine, std::function<void()> frame,
              std::function<bool(const std::string&, std::string&)> screenshot, int startingCash);

    void Frame() override;
    double GameTime() const override;
    std::optional<std::string> Read(const std::string& name, std::string& error) override;
    std::optional<bool> Holds(const std::string& condition, bool begin, std::string& error) override;
    std::optional<bool> Press(const std::string& path, std::string& error) override;
    bool SetPreference(const std::string& key, const std::string& type, const std::string& value,
                       std::string& error) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    bool SetClock(const std::string& time, std::string& error) override;
    bool AdvanceClock(long long seconds, std::string& error) override;
    ~GameState() override;
    bool EndAd(bool watched, std::string& error) override;
    bool LowMemory(std::string& error) override;
    bool TestPanel(bool open, std::string& error) override;

    static bool RaceFinished();
    static bool MenuShown();

private:
    Engine& engine_;
    std::function<void()> frame_;
    std::function<bool(const std::string&, std::string&)> screenshot_;
    Ref<RunnerControllerManager> raceAtBegin_;  // weak: the next race may live where this one did
    FrameLatch menuSeen_;
    int startingCash_ = 0;
    double adTime_ = 0;  // real seconds spent under full-screen ads, while game time stands still
    std::unique_ptr<ManualDeviceClock> clock_;  // installed as the device clock by the first clock command
    ManualDeviceClock& Clock();
};
