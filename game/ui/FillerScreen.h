#pragma once
// FillerScreen: the reward box shown after every finished race. Each race adds its reward's
// perWinIncrement to a stored gauge in small steps, one tick per step. A full box counts as earned at
// once (the next race fills the next reward from 0), plays its reveal effect and offers the reward for a
// rewarded video or lets the player decline it; a box that is not full offers Continue. Once every
// reward of the list has been earned the screen closes before it is seen. Closing opens the
// level-complete panel.
//
// The screen is created inactive with the result UI and starts when the UI activates it.

#include <functional>
#include <string>
#include <vector>

#include "game/ui/FillerScreenItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class FillerScreen : public Behaviour {
public:
    Ref<Text> percentageText;      // the gauge in percent, "40%"
    Ref<Button> BtnOk;             // continue, when the box is not full
    Ref<Button> BtnUnlock;         // take the full box's reward by rewarded video
    Ref<Button> BtnNoThanks;       // decline the full box's reward
    float fillTickLength = 0.05f;  // the time between two steps when FillingAudioSource has no clip
    // The fill tick; its clip's length is the time between two steps.
    Ref<AudioSource> FillingAudioSource;
    float fillPerIncrement = 0.025f;
    Ref<GameObject> VfxCameraObject;  // reveals a full box
    AuthoredReferences Authored() const override {
        return {{"percentageText", percentageText},
                {"BtnOk", BtnOk},
                {"BtnUnlock", BtnUnlock},
                {"BtnNoThanks", BtnNoThanks},
                {"FillingAudioSource", FillingAudioSource},
                {"VfxCameraObject", VfxCameraObject}};
    }
    float DelayWaitForVfx = 0;        // seconds from the reveal to the unlock and decline buttons
    std::vector<FillerScreenItem> AllRewardsList;
    FillerScreenItem CurrentReward;
    int CurrentRewardIndex = -1;
    float FillAmountValue = -1;
    float FillAmountValueNew = -1;

    static inline const std::string FillUpValueString = "_$FillUpValue";
    static inline const std::string RewardsListValueString = "_$RewardsListValue";
    static inline const std::string FillRewardValueString = "@_FillReward";

    // Seconds between the screen's start and the first step.
    static constexpr float FillStartDelay = 1.25f;

    FillerScreen();

    void StartFillUp();
    void CheckIfBoxIsFilled();
    void OnBtnOkClicked(bool ShowAds);
    void OnBtnOkClicked_Reward();
    void OnBtnOkClicked_Reward_Process();

    // The gauge in percent with no decimals, "40%".
    static std::string PercentageText(float fillAmount);

protected:
    void Start() override;

private:
    void ShowGauge();
    void PlayFillTick();
    float TickLength() const;
    // Asks for a rewarded video; `reward` runs only when the video's reward is granted.
    void RequestRewardedVideo(const std::string& reason, std::function<void()> reward);
    Routine StartFillUp_Process();
    Routine BoxFilledShowCaseVfx();
};
