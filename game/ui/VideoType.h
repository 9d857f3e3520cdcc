#pragma once
// The reasons a rewarded video is watched. The text actually sent with a request is the caller's:
// "OnTarnwick_2x", "SpeedBoost", "OnFillPanal_Reward", "OnDailyReward_2x", "Drone_{0}_Unlock" with the
// drone's index, and an upgrade button's key.

enum class VideoType {
    GiveCoins = 0,
    OnTarnwick_2x = 1,
    OnDailyReward_2x = 2,
    OnFillPanal_Reward = 3,
    OnUpgrade_Btn1 = 4,
    OnUpgrade_Btn2 = 5,
    OnUpgrade_Btn3 = 6,
};
