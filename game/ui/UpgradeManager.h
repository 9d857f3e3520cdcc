#pragma once
// UpgradeManager: the menu's row of upgrades. Each upgrade has a fixed price and a level stored under its
// key; a player who can afford it buys it with cash (coins fly from the cash counter to the button),
// otherwise gets it for a rewarded video. A one-time tutorial highlights the row on level 4 when the
// player holds at least 100 cash. No racing value depends on the levels.
//
// Stored: "@_UpgradeIni" (1 once the levels are set up), each button's key (its level, 1 at the first
// set-up, +1 per purchase, no cap), "@_UpgradeTutorial" (1 after the first purchase of any kind).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/ui/UpgradeBtnInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

class UpgradeManager : public Behaviour {
public:
    static Ref<UpgradeManager> instance;
    static inline const std::string UpgradeTutorialKey = "@_UpgradeTutorial";

    // Set by the scene.
    std::vector<UpgradeBtnInfo> UpgradeBtns;
    Ref<Transform> UpgradeCoinIconPos;  // the coin icon at the cash counter
    std::shared_ptr<const Sprite> UpgradeIcon;
    int CurrentUpgradeCoinValue = 0;  // the cash as last read here; decides which button of each shows
    glm::vec3 MinScaleValue{0.9f};    // a pressed button's scale
    glm::vec3 MaxScaleValue{1.0f};    // a released button's scale
    std::vector<Ref<GameObject>> TutorialBaseObjects;
    // UpgradeCoinIconPos, TutorialBaseObjects and each button's references.
    AuthoredReferences Authored() const override;
    int SelectedUpgradeBtnIndex = 0;
    bool IsInTutorialMode = false;
    std::string UpgradesIniString = "@_UpgradeIni";

    static int GetValue(const std::string& StringName, int defaultValue = -1);
    static void SetValue(const std::string& StringName, int Value);

    void SetUpgradeBtnValues(UpgradeBtnInfo& upgradeBtn);
    void OnPointerDown(Ref<GameObject> MyMainObject);
    void OnPointerUp(Ref<GameObject> MyMainObject);
    void OnClickCashBtn(int id);
    void OnClickRewardBtn(int id);
    void OnClickRewardBtn_Process();
    void TurnOffTutorial();
    void RefreshButtons();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Vibrate();  // the upgrade button's pulse, when the vibration manager exists
};
