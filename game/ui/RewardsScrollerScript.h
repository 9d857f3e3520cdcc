#pragma once
// RewardsScrollerScript: the moving multiplier of the level-complete panel. It shows the race earnings
// ("+" and the amount) and a needle over the zones ×2, ×3 and ×4. The needle clip on ScrollerAnimator
// calls MultiEvent_2_NoAudio, MultiEvent_2, MultiEvent_3 or MultiEvent_4 as the needle enters each zone;
// NewTotalValue is what a claim pays. Claim freezes the needle (OnBtnGiveRewardShow).

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class RewardsScrollerScript : public Behaviour {
public:
    int TotalValue = 100;   // the race earnings
    int MultiValue = 1;     // the multiplier under the needle
    int NewTotalValue = 0;  // MultiValue × TotalValue
    Ref<Text> MultiValueText;
    Ref<ClipPlayer> ScrollerAnimator;  // moves the needle
    Ref<AudioSource> audioSource;      // the tick when the multiplier changes
    Ref<Text> WinScreenAmmount;        // "+" and TotalValue
    AuthoredReferences Authored() const override {
        return {{"MultiValueText", MultiValueText},
                {"ScrollerAnimator", ScrollerAnimator},
                {"audioSource", audioSource},
                {"WinScreenAmmount", WinScreenAmmount}};
    }

    RewardsScrollerScript();

    void ShowValue(int MultiValueX, bool playSound);
    // The needle clip's events.
    void MultiEvent_2_NoAudio();
    void MultiEvent_2();
    void MultiEvent_3();
    void MultiEvent_4();

    // Claim: freezes the needle and the multiplier and takes the button out of play.
    void OnBtnGiveRewardShow(Ref<Button> ClaimBtnUsed);
    void StopMultiplierAnimation();

protected:
    void Start() override;

private:
    // The tick played when the multiplier changes.
    void PlayTick();
};
