#pragma once
// Reward: a cash reward given outside the calendar. Claim plays the coin burst from `origin` and pays
// `multiplier` × value.

#include <memory>
#include <string>

#include "engagement/RewardType.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Sprite.h"

class Reward {
public:
    std::string title = "Title";
    RewardType type = RewardType::Cash;
    std::shared_ptr<const Sprite> icon;
    std::shared_ptr<const Sprite> bundleIcon;
    int value = 1;
    int probability = 100;

    virtual ~Reward() = default;

    int Value() const { return value; }
    int Probability() const { return probability; }
    const std::shared_ptr<const Sprite>& Icon() const { return icon; }
    const std::shared_ptr<const Sprite>& BundleIcon() const { return bundleIcon; }

    virtual void Claim(const Transform& origin, int multiplier);
};
