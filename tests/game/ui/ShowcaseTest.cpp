/*
 * Drives three small screen helpers on their own, with no race or menu around them: a row of keys
 * revealed one at a time, an animated showcase model and a rating panel. The key screens come from
 * the class helpers, and the other objects are put together inside their tests. Time moves only
 * when a test steps or runs the engine, so the animation checks read the transform at chosen
 * moments.
 */
#include <gtest/gtest.h>

#include "game/ui/KeyPickScreenAnimHelper.h"
#include "game/ui/RateUs.h"
#include "game/ui/SpiritAnimal.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class ShowcaseTest : public ScreensFixture {
protected:
    // The order of KeyObjects is the order of reveal, and the screen is left closed so that
    // Startup has something to open.
    KeyPickScreenAnimHelper& Keys(int count) {
        GameObject& screen = GameObject::Create("KeyScreen");
        auto& keys = screen.AddComponent<KeyPickScreenAnimHelper>();
        for (int i = 0; i < count; ++i) {
            GameObject& key = GameObject::Create("Key", &screen.transform());
            key.SetActive(false);
            keys.KeyObjects.push_back(key);
        }
        screen.SetActive(false);
        return keys;
    }
    static std::vector<bool> Shown(const KeyPickScreenAnimHelper& keys) {
        std::vector<bool> shown;
        for (const auto& k : keys.KeyObjects) shown.push_back(k->activeSelf());
        return shown;
    }
};

TEST_F(ShowcaseTest, TheKeyScreenShowsTheKeysHeldThenRevealsTheNext) {
    KeyPickScreenAnimHelper& none = Keys(3);
    none.ShowKey();
    EXPECT_EQ(Shown(none), std::vector<bool>({false, false, false})) << "nothing before Startup";
    none.Startup(0);
    EXPECT_TRUE(none.gameObject().activeSelf());
    EXPECT_EQ(Shown(none), std::vector<bool>({false, false, false}));
    none.ShowKey();
    EXPECT_EQ(Shown(none), std::vector<bool>({true, false, false}));

    KeyPickScreenAnimHelper& many = Keys(3);
    // Five keys held against a row of three: KeytoShow stops at 2, the last index, so two keys
    // show and ShowKey still has one left to reveal.
    many.Startup(5);
    EXPECT_EQ(many.KeytoShow, 2);
    EXPECT_EQ(Shown(many), std::vector<bool>({true, true, false}));
    many.ShowKey();
    EXPECT_EQ(Shown(many), std::vector<bool>({true, true, true}));
}

TEST_F(ShowcaseTest, TheShowcaseKeepsMovingAndASquashEndsAtEightTenths) {
    GameObject& model = GameObject::Create("Model");
    model.transform().SetLocalPosition({10, 20, 0});
    auto& spirit = model.AddComponent<SpiritAnimal>();
    engine.Step(kFrame);
    EXPECT_EQ(spirit.referencePosition, glm::vec3(10, 20, 0));

    spirit.StartCoroutine(spirit.ScaleUpDown());
    engine.RunFor(2.1);
    EXPECT_NEAR(model.transform().localScale().x, 0.8f, 1e-3f);
    // A pulse starts from there and is killed where it stands.
    spirit.StopAllCoroutines();
    spirit.StartCoroutine(spirit.PulseEffect());
    engine.RunFor(0.4);
    // 0.4 s in, the scale must lie strictly between 0.8 and 1.2, so the pulse is seen to move
    // gradually and not jump to an end.
    const float mid = model.transform().localScale().x;
    EXPECT_GT(mid, 0.8f);
    EXPECT_LT(mid, 1.2f);
    engine.RunFor(6.5);
    const float stopped = model.transform().localScale().x;
    // Compared exactly after one more second, since a tween still running would change the value.
    engine.RunFor(1);
    EXPECT_EQ(model.transform().localScale().x, stopped) << "the pulse was killed";

    // Left alone, the idle effects come every 2 to 5 seconds.
    GameObject& idle = GameObject::Create("Idle");
    idle.AddComponent<SpiritAnimal>();
    glm::vec3 scale = idle.transform().localScale(), position = idle.transform().localPosition();
    glm::quat rotation = idle.transform().localRotation();
    bool moved = false;
    // 720 frames are 12 s, well over the longest wait of 5 s, so an effect must begin whatever
    // delay is drawn. The loop ends at the first change.
    for (int frame = 0; frame < 60 * 12 && !moved; ++frame) {
        engine.Step(kFrame);
        moved = idle.transform().localScale() != scale || idle.transform().localPosition() != position ||
                idle.transform().localRotation() != rotation;
    }
    EXPECT_TRUE(moved);
}

TEST_F(ShowcaseTest, TheRatePanelShowsAndTheRateButtonClosesIt) {
    GameObject& host = GameObject::Create("RateUs");
    auto& rate = host.AddComponent<RateUs>();
    rate.rateUsPanel = GameObject::Create("Panel", &host.transform());
    // Hiding first makes the next check prove that ShowRateUsPanel opens the panel.
    rate.HideRateUsPanel();
    rate.ShowRateUsPanel();
    EXPECT_TRUE(rate.rateUsPanel->activeSelf());
    rate.OnClickRateUsBtn();  // without the ads facade no link opens
    EXPECT_FALSE(rate.rateUsPanel->activeSelf());
}

}  // namespace
