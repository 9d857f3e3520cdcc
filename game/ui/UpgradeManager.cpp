/*
 * Runs the upgrade row: it stores each button's level, takes the price from the game's cash and
 * redraws the buttons after a change. Start prepares the stored levels and binds the clicks; a
 * cash click pays and raises the level at once, while a video click raises it only when the reward
 * callback runs. Both paths write inside a store batch and redraw after the commit.
 * CurrentUpgradeCoinValue is a cached copy of the cash, which Update compares with the game data
 * to notice changes made elsewhere.
 */
#include "game/ui/UpgradeManager.h"

#include <cctype>
#include <cstdlib>

#include "essentials/VibrationManager.h"

#include "engagement/RewardClaimAnimation.h"
#include "game/flow/GameDataHandler.h"
#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/engine/Queries.h"
#include "platform/store/PreferenceStore.h"

Ref<UpgradeManager> UpgradeManager::instance;

namespace {
// "upgrade-level:N": the stored level of button N, from 1.
std::optional<std::string> ButtonLevel(UpgradeManager& row, const std::string& name, std::string& error) {
    // For "upgrade-level:2" this gives "2". Without a colon, npos + 1 wraps to 0 and the whole
    // name is tested as the number.
    const std::string number = name.substr(name.find(':') + 1);
    const size_t count = row.UpgradeBtns.size();
    char* end = nullptr;
    const unsigned long n = std::strtoul(number.c_str(), &end, 10);
    // strtoul by itself skips leading spaces, accepts a sign and stops quietly at trailing text,
    // so the first-digit and end tests refuse " 2", "-1" and "2x". A number too large for the type
    // comes back as the largest value and fails the n > count test. The range must be settled
    // before n - 1 is used as an index.
    if (number.empty() || !std::isdigit(static_cast<unsigned char>(number[0])) || *end != '\0' || n < 1 || n > count) {
        error = "'" + name + "': the upgrade row has buttons 1 to " + std::to_string(count);
        return std::nullopt;
    }
    return std::to_string(UpgradeManager::GetValue(row.UpgradeBtns[n - 1].UpgradeBtnString));
}
const Queries::Registration readers{
    {"upgrade-level:", Queries::Of(UpgradeManager::instance, "upgrade row", ButtonLevel)},
};
}  // namespace

namespace {

// Without the game data the cash reads as 0, so any button with a price above 0 offers its video.
int Cash() { return GameDataHandler::instance ? GameDataHandler::instance->GetCashValue() : 0; }

}  // namespace

// The default of -1 lets a caller tell a key that was never stored from a real level, which starts
// at 1; Start relies on this for the set-up marker.
int UpgradeManager::GetValue(const std::string& StringName, int defaultValue) {
    return PreferenceStore::current().GetInt(StringName, defaultValue);
}

void UpgradeManager::SetValue(const std::string& StringName, int Value) {
    PreferenceStore::current().SetInt(StringName, Value);
}

AuthoredReferences UpgradeManager::Authored() const {
    AuthoredReferences refs = {{"UpgradeCoinIconPos", UpgradeCoinIconPos},
                               {"TutorialBaseObjects", TutorialBaseObjects}};
    for (size_t i = 0; i < UpgradeBtns.size(); ++i)
        for (AuthoredReference ref : UpgradeBtns[i].Authored()) {
            // Puts the button's index in front of the field name, for example
            // "UpgradeBtns[1].CashBtn", so equal fields of different buttons can be told apart.
            ref.field = "UpgradeBtns[" + std::to_string(i) + "]." + ref.field;
            refs.push_back(std::move(ref));
        }
    return refs;
}

void UpgradeManager::Awake() {
    // A row that wakes while the slot is taken leaves it alone.
    if (!instance) instance = this;
}

void UpgradeManager::Start() {
    CurrentUpgradeCoinValue = Cash();
    // An unset marker reads as -1, so this block runs on the first start and is skipped once 1 is
    // stored. Removing the marker would put every button's level back to 1.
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
        // The listeners keep a reference to the row and an index, not a reference to the button,
        // which would dangle if the vector reallocated. The row is tested at each click because it
        // may be gone by then.
        const Ref<UpgradeManager> self(this);
        const int id = button.Id;
        button.CashBtn->onClick.AddListener([self, id] {
            if (self) self->OnClickCashBtn(id);
        });
        button.RewardBtn->onClick.AddListener([self, id] {
            if (self) self->OnClickRewardBtn(id);
        });
    }
    const int level = GameDataHandler::instance ? GameDataHandler::instance->GetCurrentLevel() : 0;
    // Tested only here, so cash that reaches 100 later, while the row is already up, does not
    // bring up the hints.
    if (level == 4 && CurrentUpgradeCoinValue >= 100 && GetValue(UpgradeTutorialKey, 0) == 0) {
        IsInTutorialMode = true;
        for (const Ref<GameObject>& hint : TutorialBaseObjects) hint->SetActive(true);
    }
}

void UpgradeManager::Update() {
    // Cash earned elsewhere while the menu shows (a daily reward) can make an upgrade affordable.
    if (auto data = GameDataHandler::instance; data && data->CurrentCash != CurrentUpgradeCoinValue) {
        // Updating the copy first makes the redraw use the new cash and keeps the next frame from
        // redrawing again.
        CurrentUpgradeCoinValue = data->CurrentCash;
        RefreshButtons();
    }
}

// Reads the level again but judges the price by the cached cash, so that copy has to be current
// before the call.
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
    // Stored even when no hints are showing, so a purchase made before level 4 also keeps the
    // tutorial from appearing later.
    SetValue(UpgradeTutorialKey, 1);
    if (!IsInTutorialMode) return;
    IsInTutorialMode = false;
    for (const Ref<GameObject>& hint : TutorialBaseObjects) hint->SetActive(false);
}

void UpgradeManager::RefreshButtons() {
    for (UpgradeBtnInfo& button : UpgradeBtns) button.ShowCaseBtns(CurrentUpgradeCoinValue);
}

void UpgradeManager::OnClickCashBtn(int id) {
    if (id < 0 || static_cast<size_t>(id) >= UpgradeBtns.size()) return;
    UpgradeBtnInfo& button = UpgradeBtns[static_cast<size_t>(id)];
    auto data = GameDataHandler::instance;
    if (!data) return;
    // The tutorial flag, the cash and the level of one purchase are one durable step. A press that reaches
    // a cash button the player can no longer afford buys nothing: cash never goes below zero for an upgrade.
    if (data->GetCashValue() < button.UpgradeCoinValue) {
        CurrentUpgradeCoinValue = data->CurrentCash;
        RefreshButtons();
        return;
    }
    // With a price of 100, cash of 250 and level 3, the batch ends with cash of 150 and level 4.
    auto batch = PreferenceStore::current().Begin();
    TurnOffTutorial();
    data->SubCashValue(button.UpgradeCoinValue);
    SetValue(button.UpgradeBtnString, GetValue(button.UpgradeBtnString) + 1);
    batch.Commit();
    SelectedUpgradeBtnIndex = button.Id;
    // Taken after the deduction, because RefreshButtons below compares each price with this copy.
    CurrentUpgradeCoinValue = data->GetCashValue();
    if (UIManager::Instance) UIManager::Instance->SetCashTextValues();
    if (RewardClaimAnimation::Instance)
        RewardClaimAnimation::Instance->UpgradeCoinsReductionAnim(
            UpgradeCoinIconPos->position(), button.CoinIconPos->position(), UpgradeIcon, button.Id);
    button.ShowLeveledUp();
    // Comes after TurnOffTutorial, whose stored flag lets the picture be random instead of the
    // first one.
    button.SetupShowCaseImages();
    // The whole row is redrawn because spending can change other buttons too: when cash falls from
    // 250 to 150, a button priced at 200 switches from cash to video.
    RefreshButtons();
    Vibrate();
}

void UpgradeManager::Vibrate() {
    if (VibrationManager::instance) VibrationManager::instance->VibrateUpgradeBtn();
}

// Nothing is granted here; the level rises only in OnClickRewardBtn_Process. The id is captured by
// value and selected again in the callback, since another click may have changed the selection
// meanwhile.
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
    auto batch = PreferenceStore::current().Begin();
    TurnOffTutorial();
    SetValue(button.UpgradeBtnString, GetValue(button.UpgradeBtnString) + 1);
    batch.Commit();
    button.ShowLeveledUp();
    button.SetupShowCaseImages();
    // No cash was spent, so this mainly brings the new level onto the label.
    RefreshButtons();
}
