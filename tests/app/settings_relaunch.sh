#!/usr/bin/env bash
# The settings panel's choices survive a relaunch of the game: one run switches music and vibration off
# from the panel, the next run (same data folder) starts with them off. Arguments: the game, a folder.
set -euo pipefail
game="$1"
data="$2"
rm -rf "$data"
"$game" --headless --data-dir "$data" --script - <<'SCRIPT'
set pref:UserEngagementKit.DailyRewards_NextRewardTime string 2099-01-01 00:00:00
until menu-shown
expect music-set == Menu
expect music-on == true
expect vibration-on == true
expect haptic-count == 1
press UI Canvas/MainMenu/SettingsButton
press UI Canvas/Settings/Card/Music/Off
press UI Canvas/Settings/Card/Vibration/Off
expect music-on == false
expect vibration-on == false
press UI Canvas/Settings/Card/CloseButton
press UI Canvas/MainMenu/PlayButton
advance 0.5s
expect music-set == Gameplay
expect last-sound == button_click
SCRIPT
"$game" --headless --data-dir "$data" --script - <<'SCRIPT'
until menu-shown
expect music-on == false
expect sound-on == true
expect vibration-on == false
expect haptic-count == 0
expect last-haptic == none
press UI Canvas/MainMenu/SettingsButton
expect active:UI Canvas/Settings/Card/Music/On == true
expect active:UI Canvas/Settings/Card/Vibration/On == true
expect active:UI Canvas/Settings/Card/Sound/Off == true
SCRIPT
rm -rf "$data"
