#include "game/ui/UpgradeManager.h"
#include "essentials/VibrationManager.h"

#include "engagement/RewardClaimAnimation.h"
#include "game/flow/GameDataHandler.h"
#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/store/PreferenceStore.h"

Ref<UpgradeManager> UpgradeManager::instance;

namespace {

int Cash() { return GameDataHandler::instance ? GameDataHandler::instance->GetCashValue() : 0; }

}  // namespace

int UpgradeManager::GetValue(const std::string& StringName, int defaultValue) {
    return PreferenceStore::Current().GetInt(StringName, defaultValue);
}

void UpgradeManager::SetValue(const std::string& StringName, int Value) {
    PreferenceStore::Current().SetInt(StringName, Value);
}

void UpgradeManager::Awake() {
    if (!instance) instance = this;
}

void UpgradeManager::Start() {
    CurrentUpgradeCoinValue = Cash();
    if (GetValue(UpgradesIniString) < 0) {
        SetValue(UpgradesIniString, 1);
        for (const UpgradeBtnInfo& button : UpgradeBtns) SetValue(button.UpgradeBtnString, 1);
    }
    for (size_t i = 0; i < UpgradeBtns.size(); ++i) {
        UpgradeBtnInfo& button = UpgradeBtns[i];
        button.SetupShowCaseImages();
        button.MyPlayerPrefValue = GetValue(button.UpgradeBtnString);
        button.Id = static_cast<int>(i);
        button.ShowCaseBtns(CurrentUpgradeCoinValue);
        const Ref<UpgradeManager> self(this);
        const int id = button.Id;
        if (button.CashBtn)
            button.CashBtn->onClick.AddListener([self, id] {
                if (self) self->OnClickCashBtn(id);
            });
        if (button.RewardBtn)
            button.RewardBtn->onClick.AddListener([self, id] {
                if (self) self->OnClickRewardBtn(id);
            });
    }
    const int level = GameDataHandler::instance ? GameDataHandler::instance->GetCurrentLevel() : 0;
    if (level == 4 && CurrentUpgradeCoinValue >= 100 && GetValue(UpgradeTutorialKey, 0) == 0) {
        IsInTutorialMode = true;
        for (const Ref<GameObject>& hint : TutorialBaseObjects)
            if (hint) hint->SetActive(true);
    }
}

void UpgradeManager::Update() {
    // Cash earned elsewhere while the menu shows (a daily reward) can make an upgrade affordable.
    if (GameDataHandler* data = GameDataHandler::instance.get(); data && data->CurrentCash != CurrentUpgradeCoinValue) {
        CurrentUpgradeCoinValue = data->CurrentCash;
        RefreshButtons();
    }
}

void UpgradeManager::SetUpgradeBtnValues(UpgradeBtnInfo& upgradeBtn) {
    upgradeBtn.MyPlayerPrefValue = GetValue(upgradeBtn.UpgradeBtnString);
    upgradeBtn.ShowCaseBtns(CurrentUpgradeCoinValue);
}

void UpgradeManager::OnPointerDown(Ref<GameObject> MyMainObject) {
    if (MyMainObject) MyMainObject->transform().SetLocalScale(MinScaleValue);
}

void UpgradeManager::OnPointerUp(Ref<GameObject> MyMainObject) {
    if (MyMainObject) MyMainObject->transform().SetLocalScale(MaxScaleValue);
}

void UpgradeManager::TurnOffTutorial() {
    SetValue(UpgradeTutorialKey, 1);
    if (!IsInTutorialMode) return;
    IsInTutorialMode = false;
    for (const Ref<GameObject>& hint : TutorialBaseObjects)
        if (hint) hint->SetActive(false);
}

void UpgradeManager::RefreshButtons() {
    for (UpgradeBtnInfo& button : UpgradeBtns) button.ShowCaseBtns(CurrentUpgradeCoinValue);
}

void UpgradeManager::OnClickCashBtn(int id) {
    if (id < 0 || static_cast<size_t>(id) >= UpgradeBtns.size()) return;
    UpgradeBtnInfo& button = UpgradeBtns[static_cast<size_t>(id)];
    GameDataHandler* data = GameDataHandler::instance.get();
    if (!data) return;
    // The tutorial flag, the cash and the level of one purchase are one durable step. A press that reaches
    // a cash button the player can no longer afford buys nothing: cash never goes below zero for an upgrade.
    if (data->GetCashValue() < button.UpgradeCoinValue) {
        CurrentUpgradeCoinValue = data->CurrentCash;
        RefreshButtons();
        return;
    }
    auto batch = PreferenceStore::Current().Begin();
    TurnOffTutorial();
    data->SubCashValue(button.UpgradeCoinValue);
    SetValue(button.UpgradeBtnString, GetValue(button.UpgradeBtnString) + 1);
    batch.Commit();
    SelectedUpgradeBtnIndex = button.Id;
    CurrentUpgradeCoinValue = data->GetCashValue();
    if (auto ui = UIManager::Instance) ui->SetCashTextValues();
    if (auto anim = RewardClaimAnimation::Instance; anim && UpgradeCoinIconPos && button.CoinIconPos)
        anim->UpgradeCoinsReductionAnim(UpgradeCoinIconPos->position(), button.CoinIconPos->position(), UpgradeIcon,
                                        button.Id);
    button.ShowLeveledUp();
    button.SetupShowCaseImages();
    RefreshButtons();
    Vibrate();
}

void UpgradeManager::Vibrate() {
    if (VibrationManager::instance) VibrationManager::instance->VibrateUpgradeBtn();
}

void UpgradeManager::OnClickRewardBtn(int id) {
    if (id < 0 || static_cast<size_t>(id) >= UpgradeBtns.size()) return;
    SelectedUpgradeBtnIndex = id;
    // The reward pays the upgrade this video was asked for, whichever button was pressed since.
    if (CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowRewardedVideo(UpgradeBtns[static_cast<size_t>(id)].UpgradeBtnString,
                                                     {*this, [this, id] {
                                                          SelectedUpgradeBtnIndex = id;
                                                          OnClickRewardBtn_Process();
                                                      }});
    Vibrate();  // right away, whether or not a video follows
}

void UpgradeManager::OnClickRewardBtn_Process() {
    if (SelectedUpgradeBtnIndex < 0 || static_cast<size_t>(SelectedUpgradeBtnIndex) >= UpgradeBtns.size()) return;
    UpgradeBtnInfo& button = UpgradeBtns[static_cast<size_t>(SelectedUpgradeBtnIndex)];
    // The tutorial flag and the level of one upgrade are one durable step, as for a cash purchase.
    auto batch = PreferenceStore::Current().Begin();
    TurnOffTutorial();
    SetValue(button.UpgradeBtnString, GetValue(button.UpgradeBtnString) + 1);
    batch.Commit();
    button.ShowLeveledUp();
    button.SetupShowCaseImages();
    RefreshButtons();
}
