#pragma once
// AdNames: what scripts read of the ads and the plug-ins, and how they end the ad on screen.
//
//   ad:FIELD       a load state of the ad manager's board by its field name (AdmobRewardedCallBack, ...):
//                  None, Loaded, Failed or TimeOut
//   ad-showing     true while a full-screen ad is on screen
//   banner-shown   the banners on screen: none, simple, square or both
//   ad-timer       the pacing timer's seconds left (AdTimeExtra; below zero once a timed ad may come)
//   launches       the launch counter
//   plugin:NAME    a plug-in's state (Max, Admob, GA, Adjust, Firebase, GDPR; All for the whole start-up)
// Condition: ad-shown (a full-screen ad is on screen).
// EndAd: watches the ad on screen to its end (a rewarded video pays) or closes it now, as a viewer would.

#include <optional>
#include <string>

class Engine;

class AdNames {
public:
    static bool Knows(const std::string& name);
    static std::optional<std::string> Read(Engine& engine, const std::string& name, std::string& error);
    static bool AdShown(Engine& engine);
    static bool EndAd(Engine& engine, bool watched, std::string& error);
};
