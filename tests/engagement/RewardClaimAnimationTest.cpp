/*
 * Checks the coin burst that goes with a reward: how many coins it uses, when they land, how the
 * label counts and which sounds and panel clips play. The tests start a burst on a pool made by
 * Coins, step the engine and read the coins' active flags, the iterator and the label between
 * steps. Coins switch off as they land, so a burst has to play out before the next one can be
 * judged by its coins.
 */
#include <gtest/gtest.h>

#include "engagement/Reward.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "tests/engagement/EngagementFixture.h"

namespace {

class RewardClaimAnimationTest : public EngagementFixture {
protected:
    // A coin is active from the start of its burst until it lands, so this is the number that have
    // not landed yet.
    static int ActiveCoins(RewardClaimAnimation& anim) {
        int n = 0;
        for (auto& coin : anim.burstIcons) n += coin->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(RewardClaimAnimationTest, TheBurstUsesAsManyCoinsAsTheAmountUpToThePool) {
    RewardClaimAnimation& anim = Coins(10);
    struct Case {
        int value, coins;
    };
    // The number of coins is the smaller of amount and pool: 3 uses 3, 500 uses all 10 and 0 uses
    // none. The cases share one pool, so each plays out before the next starts.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{500, 10}, Case{0, 0}}) {
        anim.BurstAnimation(c.value, 0, {300, 400, 0}, nullptr);
        EXPECT_EQ(anim.loop, c.coins) << c.value;
        EXPECT_EQ(ActiveCoins(anim), c.coins) << c.value;
        if (c.value == 1) {
            EXPECT_EQ(anim.burstIcons[0]->transform().localScale(), glm::vec3(0)) << "one coin scales in";
        }
        engine.RunFor(2);
        EXPECT_EQ(ActiveCoins(anim), 0) << "every coin has landed";
    }
    for (int i = 0; i < 200; ++i) {
        // The area is a square, not a circle, and lopsided: for a radius of 3, x and y run from -3
        // to 2. The points are random, hence the many draws.
        const glm::vec3 p = anim.GetRandomPointInRadius2D(3);
        EXPECT_TRUE(p.x >= -3 && p.x <= 2 && p.y >= -3 && p.y <= 2 && p.z == 0) << p.x << ", " << p.y;
    }
}

TEST_F(RewardClaimAnimationTest, TheBurstSoundsAsItStartsAndEveryCoinAsItLands) {
    RewardClaimAnimation& anim = Coins(10);
    auto source = [&](const char* name, double length) {
        auto& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.clip = AudioClip::Silent(name, length);
        return Ref<AudioSource>(s);
    };
    anim.BurstSound = source("burst", 3);
    // Kept short on purpose: a long clip could still be playing from an earlier coin and hide a
    // landing without sound.
    anim.PickSound = source("pick", 0.02);
    anim.BurstAnimation(3, 0, {300, 400, 0}, nullptr);
    EXPECT_TRUE(anim.BurstSound->isPlaying());
    EXPECT_FALSE(anim.PickSound->isPlaying()) << "no coin has landed yet";
    int landings = 0;
    for (int frame = 0; frame < 150; ++frame) {
        // A landing shows as a drop in active coins across one frame. Coins that land in the same
        // frame count once, so the number of landings can be below 3.
        const int before = ActiveCoins(anim);
        engine.Step(kFrame);
        if (ActiveCoins(anim) < before) {
            ++landings;
            EXPECT_TRUE(anim.PickSound->isPlaying()) << "a coin landed in silence";
        }
    }
    // Without this, a burst whose coins never landed would pass with no sound checked.
    EXPECT_GT(landings, 0);
}

TEST_F(RewardClaimAnimationTest, CoinsFlyToTheTargetAndThePanelLeavesWithTheLastOne) {
    RewardClaimAnimation& anim = Coins(10);
    int moveOut = 0;
    anim.BurstAnimation(5, 0, {300, 400, 0}, nullptr);
    EXPECT_TRUE(anim.earningBaseAnimation->IsPlaying("MoveIn"));
    engine.RunFor(0.55);  // scattered; the first coins are on their way
    // The iterator counts the coins sent off: some by now, all 5 by the end.
    EXPECT_GT(anim.iterator, 0);
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step(kFrame);
        // Looked for in each frame, because the clip may be over before the loop is.
        if (anim.earningBaseAnimation->IsPlaying("MoveOut")) ++moveOut;
        if (ActiveCoins(anim) > 0 && !anim.earningBaseAnimation->IsPlaying("MoveIn")) {
            EXPECT_FALSE(anim.earningBaseAnimation->IsPlaying("MoveOut")) << "the panel waits for the last coin";
        }
    }
    EXPECT_EQ(anim.iterator, 5);
    EXPECT_GT(moveOut, 0);

    // A burst of nothing never sends the panel out.
    anim.BurstAnimation(0, 10, {300, 400, 0}, nullptr);
    engine.RunFor(2);
    // With no coins there is no last landing to start the clip.
    EXPECT_FALSE(anim.earningBaseAnimation->IsPlaying("MoveOut"));
}

TEST_F(RewardClaimAnimationTest, TheCounterCountsInStepsByTheSizeOfTheChange) {
    RewardClaimAnimation& anim = Coins(10);
    struct Case {
        int change;
        int first;  // the label after the first step
        int steps;
    };
    // The step grows with the change: 1 for 99, 5 for 100 (20 steps) and 50 for 2500 (50 steps).
    // What does not divide evenly goes into the first step: 1234 is 24 * 50 + 34, so the label
    // jumps by 84 to 1084 and the other 23 steps add 1150, ending at 2234.
    for (const Case& c : {Case{99, 1001, 99}, Case{100, 1005, 20}, Case{1234, 1084, 24}, Case{2500, 1050, 50}}) {
        anim.BurstAnimation(c.change, 1000, {0, 0, 0}, nullptr);
        EXPECT_EQ(anim.valueText->text, "1000");
        int changes = 0;
        std::string last = anim.valueText->text;
        std::string first;
        for (int frame = 0; frame < 300; ++frame) {
            engine.Step(kFrame);
            // Steps are counted as label changes between frames, so two steps within one frame
            // would count as one. 300 frames leave room for the longest case, 99 steps.
            if (anim.valueText->text != last) {
                if (changes == 0) first = anim.valueText->text;
                ++changes;
                last = anim.valueText->text;
            }
        }
        EXPECT_EQ(first, std::to_string(c.first)) << c.change;
        EXPECT_EQ(changes, c.steps) << c.change;
        EXPECT_EQ(last, std::to_string(1000 + c.change)) << c.change;
    }
}

TEST_F(RewardClaimAnimationTest, AnAmountBurstCountsTheGainUpFromPlusZeroAndAFollowingTotalBurstDropsThePlus) {
    RewardClaimAnimation& anim = Coins(10);
    anim.AmountBurstAnimation(500, {0, 0, 0}, nullptr);
    EXPECT_EQ(anim.valueText->text, "+0");
    engine.RunFor(0.9);
    // Whatever number the count has reached by now, the plus must be in front of it.
    EXPECT_EQ(anim.valueText->text.front(), '+');
    for (int frame = 0; frame < 300; ++frame) engine.Step(kFrame);
    EXPECT_EQ(anim.valueText->text, "+500");
    anim.BurstAnimation(40, 1000, {0, 0, 0}, nullptr);
    for (int frame = 0; frame < 300; ++frame) engine.Step(kFrame);
    // 1000 + 40 on the same label, so a plus left over from the burst before would show here.
    EXPECT_EQ(anim.valueText->text, "1040");
}

TEST_F(RewardClaimAnimationTest, AnUpgradeFliesTheButtonsOwnFiveCoins) {
    RewardClaimAnimation& anim = Coins(15);
    // The last argument picks the button, and each button has five coins of the pool: 2 starts at
    // 2 * 5 = 10, so coins 10 to 14 fly. For 3 the range would start at 15, just past the end of
    // this pool of 15.
    anim.UpgradeCoinsReductionAnim({900, 1800, 0}, {500, 300, 0}, nullptr, 2);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(anim.burstIcons[static_cast<size_t>(i)]->gameObject().activeSelf(), i >= 10) << "coin " << i;
    // Already 5 before a frame is stepped.
    EXPECT_EQ(anim.iterator, 5);
    engine.RunFor(1);
    EXPECT_EQ(ActiveCoins(anim), 0);
    // A button without five coins of its own in the pool animates what there is and nothing else.
    anim.UpgradeCoinsReductionAnim({0, 0, 0}, {1, 1, 0}, nullptr, 3);
    EXPECT_EQ(ActiveCoins(anim), 0);
}

TEST_F(RewardClaimAnimationTest, ASecondAnimatorRemovesItselfAndRewardsClaimThroughTheFirst) {
    GameDataHandler& data = Data(1, 40);
    RewardClaimAnimation& first = Coins(10);
    GameObject& extra = GameObject::Create("Second");
    extra.AddComponent<RewardClaimAnimation>();
    // Gives the second animator a frame to remove its object; the first must still be the Instance
    // afterwards.
    engine.Step(kFrame);
    EXPECT_EQ(RewardClaimAnimation::Instance.get(), &first);
    EXPECT_EQ(engine.FindObject("Second"), nullptr);

    Reward reward;
    reward.value = 30;
    GameObject& origin = GameObject::Create("Origin");
    // The second argument multiplies the reward: 30 * 2 = 60 on top of 40 makes 100. The cash is
    // complete at once, while the label still shows the 40 it counts up from.
    reward.Claim(origin.transform(), 2);
    EXPECT_EQ(data.GetCashValue(), 100);
    EXPECT_EQ(first.loop, 10);
    EXPECT_EQ(first.valueText->text, "40");
}

}  // namespace
