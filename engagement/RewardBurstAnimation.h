#pragma once
// RewardBurstAnimation: a self-contained coin burst. Each time its object is enabled its coins burst out
// around it, fly one after the other to `Target`, and three seconds later the object switches itself off.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Sprite.h"

class RewardBurstAnimation : public Behaviour {
public:
    Ref<ClipPlayer> popAnimation;  // its default clip plays as each coin lands
    std::vector<Ref<GameObject>> Coins;
    Ref<Transform> Target;
    AuthoredReferences Authored() const override {
        return {{"popAnimation", popAnimation}, {"Coins", Coins}, {"Target", Target}};
    }
    std::optional<Random> random;  // made on creation when absent
    int burstRadius = 0;
    int iterator = 0;
    std::shared_ptr<const Sprite> icon;  // no behaviour depends on it

    void BurstAnimation();
    glm::vec3 GetRandom2DPositionInRadius(int radius);
    void TransferAnimation(Ref<GameObject> item);
    void ResetChildObject(Ref<GameObject> obj);
    Routine CloseCoinAnim(float Delay);

protected:
    void Awake() override;
    void OnEnable() override;
};
