/*
 * Turns the needle's zone events into an amount to pay. Each event goes through ShowValue, which
 * stores the factor, multiplies it by TotalValue and rewrites the label. Start fetches the race
 * earnings, and a claim stops the clip so that the last NewTotalValue stands.
 */
#include "game/ui/RewardsScrollerScript.h"

#include <string>

#include "essentials/VibrationManager.h"
#include "game/race/RunnerControllerManager.h"
#include "platform/engine/GameObject.h"

RewardsScrollerScript::RewardsScrollerScript() {
    Operation("MultiEvent_2_NoAudio", [this] { MultiEvent_2_NoAudio(); });
    Operation("MultiEvent_2", [this] { MultiEvent_2(); });
    Operation("MultiEvent_3", [this] { MultiEvent_3(); });
    Operation("MultiEvent_4", [this] { MultiEvent_4(); });
    Operation("StopMultiplierAnimation", [this] { StopMultiplierAnimation(); });
}

void RewardsScrollerScript::Start() {
    if (RunnerControllerManager::Instance) TotalValue = RunnerControllerManager::Instance->TotalEarning;
    WinScreenAmmount->text = "+" + std::to_string(TotalValue);
    // The needle starts with the panel, so its first zone may have been entered before the earnings were
    // known here; that zone's amount is worked out again with them.
    if (MultiValue > 1) {
        // With earnings of 250 and the needle already in zone ×2, the amount becomes 500 instead
        // of the 200 worked out from the default 100.
        NewTotalValue = MultiValue * TotalValue;
        MultiValueText->text = std::to_string(NewTotalValue);
    }
}

void RewardsScrollerScript::ShowValue(int MultiValueX, bool playSound) {
    NewTotalValue = MultiValueX * TotalValue;
    MultiValue = MultiValueX;
    MultiValueText->text = std::to_string(NewTotalValue);
    if (playSound) PlayTick();
    if (VibrationManager::instance) VibrationManager::instance->VibrateOnMultiplier();
}

void RewardsScrollerScript::MultiEvent_2_NoAudio() { ShowValue(2, false); }
void RewardsScrollerScript::MultiEvent_2() { ShowValue(2, true); }
void RewardsScrollerScript::MultiEvent_3() { ShowValue(3, true); }
void RewardsScrollerScript::MultiEvent_4() { ShowValue(4, true); }

void RewardsScrollerScript::OnBtnGiveRewardShow(Ref<Button> ClaimBtnUsed) {
    ScrollerAnimator->SetEnabled(false);
    // Without a button the needle has still been stopped.
    if (!ClaimBtnUsed) return;
    ClaimBtnUsed->SetInteractable(false);
    // The clip goes off before the scale is set back to 1, so that a running clip cannot overwrite
    // the reset size.
    if (auto* attention = ClaimBtnUsed->GetComponent<ClipPlayer>()) attention->SetEnabled(false);
    ClaimBtnUsed->transform().SetLocalScale(glm::vec3(1));
}

void RewardsScrollerScript::StopMultiplierAnimation() { ScrollerAnimator->SetEnabled(false); }

void RewardsScrollerScript::PlayTick() { audioSource->Play(); }
