#include "game/ui/FillerScreen.h"

#include <algorithm>
#include <cmath>

#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Float steps of 0.025 do not add up exactly (0.5 and four steps land a hair below 0.6). A gauge this
// close to its target has reached it; the difference is far below what the percentage shows.
constexpr float kFillTolerance = 1e-4f;

void ShowButton(const Ref<Button>& button, bool visible) { button->gameObject().SetActive(visible); }

}  // namespace

FillerScreen::FillerScreen() {
    Operation("StartFillUp", [this] { StartFillUp(); });
    Operation("CheckIfBoxIsFilled", [this] { CheckIfBoxIsFilled(); });
    Operation("OnBtnOkClicked_Reward", [this] { OnBtnOkClicked_Reward(); });
    Operation("OnBtnOkClicked_Reward_Process", [this] { OnBtnOkClicked_Reward_Process(); });
}

std::string FillerScreen::PercentageText(float fillAmount) {
    // No decimals, halves rounded away from zero (12.5 shows as 13%).
    return std::to_string(static_cast<long>(std::round(fillAmount * 100.0f))) + "%";
}

void FillerScreen::Start() {
    PreferenceStore& store = PreferenceStore::current();
    auto batch = store.Begin();
    // A gauge never stored reads as -1 (one that is not a number reads so too); the count of rewards
    // taken starts at 0 with it.
    if (store.GetFloat(FillUpValueString, -1) <= -1) {
        store.SetFloat(FillUpValueString, 0);
        store.SetFloat(FillRewardValueString, 0);
    }
    if (store.GetInt(RewardsListValueString, -1) < 0) store.SetInt(RewardsListValueString, 0);
    batch.Commit();
    // A gauge beyond 0..1 reads as the nearest end.
    FillAmountValue = std::clamp(store.GetFloat(FillUpValueString, -1), 0.0f, 1.0f);
    CurrentRewardIndex = store.GetInt(RewardsListValueString, -1);

    if (CurrentRewardIndex >= static_cast<int>(AllRewardsList.size())) {
        // Every reward has been earned: the screen closes before it is seen.
        OnBtnOkClicked(true);
        return;
    }
    CurrentReward = AllRewardsList[static_cast<size_t>(CurrentRewardIndex)];
    if (CurrentReward.fillBase) CurrentReward.fillBase->SetActive(true);
    ShowGauge();

    Ref<FillerScreen> self(this);
    BtnOk->onClick.AddListener([self] {
        if (self) self->OnBtnOkClicked(true);
    });
    BtnUnlock->onClick.AddListener([self] {
        if (self) self->OnBtnOkClicked_Reward();
    });
    BtnNoThanks->onClick.AddListener([self] {
        if (self) self->OnBtnOkClicked(true);
    });
    StartFillUp();
}

void FillerScreen::StartFillUp() { StartCoroutine(StartFillUp_Process()); }

void FillerScreen::ShowGauge() {
    if (CurrentReward.fillImage) CurrentReward.fillImage->SetFillAmount(FillAmountValue);
    percentageText->text = PercentageText(FillAmountValue);
}

Routine FillerScreen::StartFillUp_Process() {
    co_await WaitForSeconds(FillStartDelay);
    FillAmountValueNew = std::clamp(FillAmountValue + CurrentReward.perWinIncrement, 0.0f, 1.0f);
    while (true) {
        // A step of nothing would never arrive: it goes to the target at once.
        const float step = fillPerIncrement > 0 ? fillPerIncrement : FillAmountValueNew - FillAmountValue;
        FillAmountValue = std::clamp(FillAmountValue + step, 0.0f, 1.0f);
        ShowGauge();
        co_await WaitForSeconds(TickLength());
        if (FillAmountValue >= FillAmountValueNew - kFillTolerance) {
            FillAmountValue = FillAmountValueNew;
            ShowGauge();
            // The race's fill and, when it fills the box, the box earned are one durable step.
            auto batch = PreferenceStore::current().Begin();
            PreferenceStore::current().SetFloat(FillUpValueString, FillAmountValue);
            CheckIfBoxIsFilled();
            batch.Commit();
            co_return;
        }
        PlayFillTick();
    }
}

void FillerScreen::CheckIfBoxIsFilled() {
    if (FillAmountValue >= 1 - kFillTolerance) {
        PreferenceStore& store = PreferenceStore::current();
        store.SetFloat(FillUpValueString, 0);
        store.SetInt(RewardsListValueString, store.GetInt(RewardsListValueString, 0) + 1);
        StartCoroutine(BoxFilledShowCaseVfx());
        return;
    }
    ShowButton(BtnOk, true);
}

Routine FillerScreen::BoxFilledShowCaseVfx() {
    VfxCameraObject->SetActive(true);
    co_await WaitForSeconds(DelayWaitForVfx);
    ShowButton(BtnUnlock, true);
    ShowButton(BtnNoThanks, true);
}

void FillerScreen::OnBtnOkClicked(bool ShowAds) {
    gameObject().SetActive(false);
    if (UIManager::Instance) UIManager::Instance->OpenLevelCompletePanel();
    if (ShowAds && CustomAdsScript::Instance &&
        CustomAdsScript::GetRemoteValue(CustomAdsScript::ShowExtraAds).BooleanValue())
        CustomAdsScript::Instance->ShowIntersitial(InterstitialType::Admob, true, false);
}

void FillerScreen::OnBtnOkClicked_Reward() {
    RequestRewardedVideo("OnFillPanal_Reward", [self = Ref<FillerScreen>(this)] {
        if (self) self->OnBtnOkClicked_Reward_Process();
    });
}

void FillerScreen::OnBtnOkClicked_Reward_Process() {
    PreferenceStore& store = PreferenceStore::current();
    store.SetFloat(FillRewardValueString, store.GetFloat(FillRewardValueString, 0) + 1.0f);
    OnBtnOkClicked(false);
}

void FillerScreen::PlayFillTick() { FillingAudioSource->Play(); }

float FillerScreen::TickLength() const {
    if (FillingAudioSource->clip) return FillingAudioSource->clip->length();
    return fillTickLength;
}

void FillerScreen::RequestRewardedVideo(const std::string& reason, std::function<void()> reward) {
    // The reward runs only when the video is watched to its end, and never once this screen is gone.
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ShowRewardedVideo(reason, {*this, std::move(reward)});
}
