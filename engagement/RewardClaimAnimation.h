#pragma once
// RewardClaimAnimation: the coin burst that makes every cash change visible. On a claim the coins of the
// pool burst out around the origin, fly one after the other to the cash counter (`target`), and the
// earnings panel slides in, counts up from the old amount to the new one and slides out when the last
// coin lands. On an upgrade purchase five coins of the pool fly from the cash counter to the button.
//
// One instance: a second one destroys its own object. Bursts are not queued: a new burst restarts the
// pool's coins. The pool must hold at least five coins per upgrade button.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class RewardClaimAnimation : public Behaviour {
public:
    static Ref<RewardClaimAnimation> Instance;

    // Set by the scene.
    Ref<Text> valueText;                   // the earnings counter
    Ref<Image> rewardIcon;                 // beside the counter; takes the claim's icon
    Ref<RectTransform> target;             // where the coins fly to
    Ref<ClipPlayer> earningBaseAnimation;  // clips "MoveIn", "MoveOut"; its object is punched per coin
    Ref<Transform> burst;                  // the burst's origin
    int burstRadius = 0;                   // half-width of the square the coins scatter in
    std::vector<Ref<Image>> burstIcons;    // the coin pool
    Ref<AudioSource> BurstSound;           // played when a burst starts
    Ref<AudioSource> PickSound;            // played when each coin lands
    AuthoredReferences Authored() const override {
        return {{"valueText", valueText},   {"rewardIcon", rewardIcon},
                {"target", target},         {"earningBaseAnimation", earningBaseAnimation},
                {"burst", burst},           {"burstIcons", burstIcons},
                {"BurstSound", BurstSound}, {"PickSound", PickSound}};
    }
    std::optional<Random> random;          // made before the first frame when absent
    int iterator = 0;                      // coins that have started flying to the target
    int loop = 0;                          // coins in the current burst

    RewardClaimAnimation();

    void BurstAnimation(int value, int initialValue, glm::vec3 origin, std::shared_ptr<const Sprite> icon);
    // The same burst for a gain shown on its own: the counter reads the amount being added, "+0" up to
    // "+value", rather than a total.
    void AmountBurstAnimation(int value, glm::vec3 origin, std::shared_ptr<const Sprite> icon);
    void UpgradeCoinsReductionAnim(glm::vec3 origin, glm::vec3 Destination, std::shared_ptr<const Sprite> icon,
                                   int UpgradeBtnIndex);
    // (a, b, 0) with a and b drawn from [−radius, radius − 1].
    glm::vec3 GetRandomPointInRadius2D(int radius);
    Routine TextAnimation(int change, int initial, float delay);

    // Completion handlers of the tweens.
    void TransferAnimation(Ref<GameObject> item);
    void ResetChildObject(std::pair<Ref<GameObject>, bool> obj);
    void ResetChildObject_UpgradeCoins(Ref<GameObject> obj);

protected:
    void Awake() override;
    void Start() override;

private:
    void PlayClip(const std::string& clip);
    Coroutine counter_;  // the running counter; a new burst's counter replaces it
    std::string prefix_;  // written before the counter's value: "+" for an amount, else nothing
};
