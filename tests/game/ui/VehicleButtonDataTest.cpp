/*
 * Tests the buttons that switch the runner's form: the picture for each form, the selection mark
 * that moves between buttons, the press effect, and the randomiser that hides a form until the
 * race begins. Clicks are sent through the EventSystem at screen points, so the canvas and the
 * button rectangles take part in them. The randomiser tests share a count with the race
 * controller: ShowRandomizerOnAnimalBtn raises it, SetUpButton with true prepares the hidden form,
 * and after StartRunner the reveals bring the count down to 0, which lets the runner move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ui/VehicleButtonData.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using V = RunnerVehicleType;

class VehicleButtonDataTest : public ScreensFixture {
protected:
    // A button on the canvas with its ten pictures, its randomiser overlay and a strip of five pictures.
    VehicleButtonData& MakeButton(const std::string& name, float x = 0) {
        GameObject& object = GameObject::Create(name, &canvas.transform());
        auto& rect = RectTransform::Of(object);
        // With the anchors and pivot at the lower left, the anchored position is the button's
        // corner. A button at x = 0 covers 0 to 200 in both directions, and its middle is (100,
        // 100).
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.SetAnchoredPosition({x, 0});
        rect.SetSize({200, 200});
        object.AddComponent<Image>();
        auto& button = object.AddComponent<VehicleButtonData>();
        button.Button = object.AddComponent<Button>();
        button.mainParent = GameObject::Create("Visual", &object.transform()).transform();
        for (int i = 0; i < 10; ++i)
            button.animalSprites.push_back(GameObject::Create("Picture" + std::to_string(i), &object.transform()));
        button.randomizerBase = GameObject::Create("Randomizer", &object.transform());
        button.randomizerBase->SetActive(false);
        button.RandomSliderContent = GameObject::Create("Strip", &button.randomizerBase->transform());
        for (int i = 0; i < 5; ++i)
            GameObject::Create("Slot" + std::to_string(i), &button.RandomSliderContent->transform());
        button.MainBaseImage = object.GetComponent<Image>();
        button.NotSelectedSprite = Sprite::Shape("NotSelected", SpriteShape::Rectangle);
        button.SelectedSprite = Sprite::Shape("Selected", SpriteShape::RoundedRectangle);
        button.TutorialBase = GameObject::Create("Hint", &object.transform());
        return button;
    }

    // Collects all visible pictures and not just the first, so one left on by mistake makes the
    // comparison fail.
    static std::vector<int> Shown(const VehicleButtonData& button) {
        std::vector<int> shown;
        for (size_t i = 0; i < button.animalSprites.size(); ++i)
            if (button.animalSprites[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    glm::vec2 Screen(float x, float y) const { return canvas.CanvasToScreen({x, y}); }

    // Base classes are constructed before members, so the fixture's engine already exists when
    // these two are initialised.
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    EventSystem& events = EventSystem::current();
};

TEST_F(VehicleButtonDataTest, EachFormShowsItsOwnPicture) {
    struct Case {
        V form;
        int picture;
    };
    VehicleButtonData& button = MakeButton("Form");
    // The mapping is not one to one: _Miles and Spiderman share picture 0, and the bare value 5 in
    // the last case ends there too.
    for (Case c : {Case{V::_Miles, 0}, Case{V::Spiderman, 0}, Case{V::Flash, 1}, Case{V::Aquaman, 2},
                   Case{V::Shazam, 3}, Case{V::Batman, 4}, Case{V::Thing, 5}, Case{V::BlackPanther, 6},
                   Case{V::Snowman, 7}, Case{V::Thanos, 8}, Case{V::Antman, 9}, Case{static_cast<V>(5), 0}}) {
        SCOPED_TRACE(static_cast<int>(c.form));
        // With all ten pictures on beforehand, SetUpButton has to switch nine off as well as leave
        // its own showing.
        for (auto& picture : button.animalSprites) picture->SetActive(true);
        button.SetUpButton(c.form, false);
        EXPECT_EQ(button.animalType, c.form);
        EXPECT_EQ(Shown(button), std::vector<int>{c.picture});
    }
}

TEST_F(VehicleButtonDataTest, ClickSwitchesTheFormAndMovesTheSelection) {
    RunnerControllerManager& race = Race();
    VehicleButtonData& first = MakeButton("First", 0);
    VehicleButtonData& second = MakeButton("Second", 300);
    engine.Step(kFrame);  // the buttons register their clicks
    first.SetUpButton(V::Flash, false);
    second.SetUpButton(V::Aquaman, false);

    events.PointerDown(Screen(100, 100));
    events.PointerUp(Screen(100, 100));
    EXPECT_EQ(race.OldButtonClicked.get(), &first);
    EXPECT_EQ(first.MainBaseImage->sprite, first.SelectedSprite);

    // (400, 100) is the middle of the second button, which covers 300 to 500. This click must also
    // give the first button its plain sprite back, so that one button at a time looks selected.
    events.PointerDown(Screen(400, 100));
    events.PointerUp(Screen(400, 100));
    EXPECT_EQ(race.OldButtonClicked.get(), &second);
    EXPECT_EQ(first.MainBaseImage->sprite, first.NotSelectedSprite);
    EXPECT_EQ(second.MainBaseImage->sprite, second.SelectedSprite);
}

TEST_F(VehicleButtonDataTest, PressShrinksTheVisualAndReleaseRestoresItWithOrWithoutAClick) {
    struct Case {
        const char* what;
        bool interactable;
        glm::vec2 releaseAt;
    };
    VehicleButtonData& button = MakeButton("Form");
    engine.Step(kFrame);
    // The effect follows the press and release, not the click. The visual must shrink even when
    // the button is not interactable, and must recover when the release at (900, 900) falls
    // outside the 200 by 200 rectangle.
    for (Case c : {Case{"released over the button", true, {100, 100}}, Case{"released elsewhere", true, {900, 900}},
                   Case{"not interactable", false, {100, 100}}}) {
        SCOPED_TRACE(c.what);
        button.Button->SetInteractable(c.interactable);
        events.PointerDown(Screen(100, 100));
        EXPECT_EQ(button.mainParent->localScale(), glm::vec3(0.8f));
        events.PointerUp(Screen(c.releaseAt.x, c.releaseAt.y));
        EXPECT_EQ(button.mainParent->localScale(), glm::vec3(1));
    }
}

TEST_F(VehicleButtonDataTest, TwoRandomisersHoldTheRaceUntilBothHaveRevealed) {
    RunnerControllerManager& race = Race();
    VehicleButtonData& first = MakeButton("First");
    VehicleButtonData& second = MakeButton("Second");
    // The first button keeps its default time and reveals after about 2 s, so for about a second
    // one form is known while the other still holds the race.
    second.randomizerDisplayTime = 3;
    std::vector<std::string> stripBefore;
    for (Transform* slot : second.RandomSliderContent->transform().children())
        stripBefore.push_back(slot->gameObject().name);

    // As the race controller does at set-up: each randomising button is counted before it is set up.
    ASSERT_TRUE(race.ShowRandomizerOnAnimalBtn(0, 5));
    first.SetUpButton(V::Flash, true);
    ASSERT_TRUE(race.ShowRandomizerOnAnimalBtn(1, 5));
    second.SetUpButton(V::Antman, true);
    EXPECT_TRUE(first.randomizerBase->activeSelf());
    EXPECT_TRUE(Shown(first).empty());

    // Waiting for Play, however long.
    engine.RunFor(5, kFrame);
    // Five seconds is longer than either reveal time, so a timer that ran before Play would
    // already have shown a form.
    EXPECT_TRUE(Shown(first).empty());
    EXPECT_EQ(race.animalRandomizingBtns, 2);

    race.StartRunner();
    // At 2.05 s the first reveal is over and the second has about 1 s to go; at 3.05 s both are
    // over. The runner waits for the last one, not the first.
    engine.RunFor(2.05, kFrame);
    EXPECT_FALSE(first.randomizerBase->activeSelf());
    EXPECT_EQ(Shown(first), std::vector<int>{1});
    EXPECT_TRUE(Shown(second).empty());
    EXPECT_FALSE(race.runner->canMove);

    engine.RunFor(1.0, kFrame);
    EXPECT_EQ(Shown(second), std::vector<int>{9});
    EXPECT_EQ(race.animalRandomizingBtns, 0);
    EXPECT_TRUE(race.runner->canMove);

    // The strip was shuffled, not changed.
    std::vector<std::string> stripAfter;
    for (Transform* slot : second.RandomSliderContent->transform().children())
        stripAfter.push_back(slot->gameObject().name);
    // Sorting drops the order and compares the names alone. stripBefore needs no sorting, as Slot0
    // to Slot4 were created in name order.
    std::sort(stripAfter.begin(), stripAfter.end());
    EXPECT_EQ(stripAfter, stripBefore);
}

TEST_F(VehicleButtonDataTest, ARandomisingButtonThatIsDestroyedDoesNotHoldTheRace) {
    RunnerControllerManager& race = Race();
    VehicleButtonData& button = MakeButton("Form");
    ASSERT_TRUE(race.ShowRandomizerOnAnimalBtn(0, 5));
    button.SetUpButton(V::Flash, true);
    race.StartRunner();
    engine.Step(kFrame);
    // Destroyed one frame into its reveal, while it is still counted. If the count did not come
    // down without it, canMove would stay false and the race would never begin.
    GameObject::Destroy(button.gameObject());
    engine.RunFor(2.1, kFrame);
    EXPECT_EQ(race.animalRandomizingBtns, 0);
    EXPECT_TRUE(race.runner->canMove);
}

TEST_F(VehicleButtonDataTest, WithoutARaceControllerTheRandomisedFormShowsAtOnce) {
    VehicleButtonData& button = MakeButton("Form");
    // Without a controller there is no Play to wait for, so the form has to show within this call
    // or it would stay hidden.
    button.SetUpButton(V::Batman, true);
    EXPECT_FALSE(button.randomizerBase->activeSelf());
    EXPECT_EQ(Shown(button), std::vector<int>{4});
}

TEST_F(VehicleButtonDataTest, SetActiveAndTutorialSwitchTheirObjects) {
    VehicleButtonData& button = MakeButton("Form");
    GameObject& host = GameObject::Create("Panel");
    // A button whose visual is on another object: SetActive switches the Button's object only.
    GameObject& visual = GameObject::Create("Clickable", &host.transform());
    button.Button = visual.AddComponent<Button>();
    button.SetActive(false);
    EXPECT_FALSE(visual.activeSelf());
    EXPECT_TRUE(button.gameObject().activeSelf());
    // Switched off before on, so that each of the two calls has a visible change to make.
    button.ShowTutorial(false);
    EXPECT_FALSE(button.TutorialBase->activeSelf());
    button.ShowTutorial(true);
    EXPECT_TRUE(button.TutorialBase->activeSelf());
}

}  // namespace
