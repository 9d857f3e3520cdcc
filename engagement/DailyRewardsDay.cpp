/*
 * Draws one day of the calendar and pays its value when told to. The day does not decide whether
 * it is due: its button only reports a tap through OnSelect, and the calendar answers by calling
 * ClaimReward and SetState.
 */
#include "engagement/DailyRewardsDay.h"

#include <algorithm>
#include <cctype>

#include "engagement/RewardClaimAnimation.h"
#include "game/flow/GameDataHandler.h"
#include "game/ui/UIManager.h"

namespace {

std::string Upper(std::string text) {
    // Taken as unsigned char because toupper is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

void Show(const Ref<Text>& label, bool shown) { label->gameObject().SetActive(shown); }

}  // namespace

void DailyRewardsDay::UpdateUI() {
    // UpdateUI runs at every refresh; without this flag, listeners would pile up and one tap would
    // call OnSelect several times.
    if (!clickRegistered_) {
        clickRegistered_ = true;
        m_button->onClick.AddListener([self = Ref<DailyRewardsDay>(this)] {
            if (self && self->OnSelect) self->OnSelect(self, 1);
        });
    }
    if (!ConstantBtnAlpha) return;
    m_button->disabledColor.a = m_button->normalColor.a;
    m_title->text = Upper(title);
    m_value->text = std::to_string(value);
}

void DailyRewardsDay::SetState(DailyRewardsDayState state) {
    State = state;
    m_value->text = std::to_string(value);
    const bool next = state == DailyRewardsDayState::next;
    const bool due = state == DailyRewardsDayState::claim;
    Show(m_timer, next);
    Show(m_value, !next);
    m_button->SetInteractable(due);
    // A day still counting down shares the locked sprite; its visible timer tells the two apart.
    m_base->sprite = due ? claim : state == DailyRewardsDayState::claimed ? claimed : locked;
    claimAnimator->SetEnabled(due);
    if (state == DailyRewardsDayState::claimed) animatorObject->transform().SetLocalScale(glm::vec3(1));
}

void DailyRewardsDay::SetTimerText(const std::string& str) { m_timer->text = Upper(str); }

void DailyRewardsDay::ClaimReward(int multiplier) {
    auto data = GameDataHandler::instance;
    // Read before the cash is added, so the animation gets the old balance: with 300 held, value
    // 500 and multiplier 2, it receives 1000 and 300.
    const int cashBefore = data ? data->GetCashValue() : 0;
    const int amount = multiplier * value;
    if (data) data->AddCashValue(amount);
    if (UIManager::Instance) UIManager::Instance->SetCashTextValues();
    if (RewardClaimAnimation::Instance)
        RewardClaimAnimation::Instance->BurstAnimation(amount, cashBefore, transform().position(), icon);
    SetState(DailyRewardsDayState::claimed);
}
