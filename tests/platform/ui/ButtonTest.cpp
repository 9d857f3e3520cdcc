/*
 * Checks buttons through simulated pointer events on a small layout where one button partly covers
 * another. Pointer positions go through the event system, which picks the receiver, and the tests
 * observe click counters, listener calls and the colour of the target graphic. The click rules are
 * a table of short scripts of pointer and state changes played on the same two buttons. The
 * overlap lets the table also show when the covered button is blocked.
 */
#include <glm/gtc/epsilon.hpp>

#include "tests/platform/ui/UiFixture.h"

namespace {

class ButtonTest : public UiFixture {
protected:
    // A over the left half of B's area, so B is reachable only on its right.
    Button& b = ButtonAt(root(), "B", {0, 0, 400, 200});
    // Made after B on the same root, which puts it on top where they overlap; swapping the two
    // declarations would change what the tests hit.
    Button& a = ButtonAt(root(), "A", {0, 0, 200, 200});
    int clicksA = 0, clicksB = 0;
    void SetUp() override {
        a.onClick.AddListener([this] { ++clicksA; });
        b.onClick.AddListener([this] { ++clicksB; });
    }
    // onA lies inside both rectangles, onB only inside B's, and empty in neither.
    const glm::vec2 onA{100, 100}, onB{300, 100}, empty{800, 800};
};

TEST_F(ButtonTest, ClickRules) {
    struct Step {
        enum { Down, Up, InteractableA, NotInteractableA, DisableA } kind;
        // Has a default so that steps which change a state need no position.
        glm::vec2 at{0};
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicksA, clicksB;
    };
    using S = Step;
    // A click takes a press and a release on the same button, which must be interactable at both
    // moments: turning it off or on while held gives no click either way.
    const Case cases[] = {
        {"down and up on A", {{S::Down, onA}, {S::Up, onA}}, 1, 0},
        {"down on A, up on B", {{S::Down, onA}, {S::Up, onB}}, 0, 0},
        {"down on B, up on A", {{S::Down, onB}, {S::Up, onA}}, 0, 0},
        {"down on A, up on nothing", {{S::Down, onA}, {S::Up, empty}}, 0, 0},
        {"up without a down", {{S::Up, onA}}, 0, 0},
        {"not interactable: no click, and B below it gets nothing",
         {{S::NotInteractableA}, {S::Down, onA}, {S::Up, onA}},
         0,
         0},
        {"made non-interactable while held", {{S::Down, onA}, {S::NotInteractableA}, {S::Up, onA}}, 0, 0},
        {"made interactable while held",
         {{S::NotInteractableA}, {S::Down, onA}, {S::InteractableA}, {S::Up, onA}},
         0,
         0},
        {"a disabled Button is no handler: its graphic still blocks B",
         {{S::DisableA}, {S::Down, onA}, {S::Up, onA}},
         0,
         0},
        {"B is reachable beside A", {{S::NotInteractableA}, {S::Down, onB}, {S::Up, onB}}, 0, 1},
    };
    for (const Case& c : cases) {
        clicksA = clicksB = 0;
        // Cases leave A disabled or non-interactable, so its state is restored along with the
        // counters.
        a.SetEnabled(true);
        a.SetInteractable(true);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case S::Down:
                    events.PointerDown(Screen(s.at));
                    break;
                case S::Up:
                    events.PointerUp(Screen(s.at));
                    break;
                case S::InteractableA:
                    a.SetInteractable(true);
                    break;
                case S::NotInteractableA:
                    a.SetInteractable(false);
                    break;
                case S::DisableA:
                    a.SetEnabled(false);
                    break;
            }
        }
        EXPECT_EQ(clicksA, c.clicksA) << c.what;
        EXPECT_EQ(clicksB, c.clicksB) << c.what;
    }
}

TEST_F(ButtonTest, InactiveButtonsAreNotClickedAndDoNotBlock) {
    a.gameObject().SetActive(false);
    EXPECT_TRUE(events.Press(b.gameObject()));
    // onA is also within B, and with A inactive B is the one found there.
    EXPECT_EQ(events.ReceiverAt(Screen(onA)), &b.gameObject());
    events.PointerDown(Screen(onA));
    events.PointerUp(Screen(onA));
    EXPECT_EQ(clicksA, 0);
    // One click from Press and one from the pointer pair that went through A's place.
    EXPECT_EQ(clicksB, 2);
}

TEST_F(ButtonTest, ListenersRunInOrderAndChangesDuringAClickApplyNextTime) {
    std::vector<std::string> calls;
    auto& c = ButtonAt(root(), "C", {600, 600, 100, 100});
    // The returned number is the handle that RemoveListener takes below.
    int first = c.onClick.AddListener([&] { calls.push_back("first"); });
    c.onClick.AddListener([&] {
        // Adds another listener on every click, so the list changes while it is being run.
        calls.push_back("second");
        c.onClick.AddListener([&] { calls.push_back("added"); });
    });
    events.Press(c.gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    c.onClick.RemoveListener(first);
    events.Press(c.gameObject());
    // Only the "added" from the first click runs; the one added during this click waits for the
    // next. That leaves three listeners for RemoveAllListeners to clear.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));

    calls.clear();
    c.onClick.RemoveAllListeners();
    events.Press(c.gameObject());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(c.onClick.listenerCount(), 0);
}

TEST_F(ButtonTest, StateColoursTintTheTargetGraphic) {
    auto& image = *a.gameObject().GetComponent<Image>();
    image.color = {1, 0.5f, 0.25f, 1};
    auto near = [](glm::vec4 x, glm::vec4 y) { return glm::all(glm::epsilonEqual(x, y, 1e-5f)); };

    // The tint multiplies the graphic's colour channel by channel. The image has three different
    // values in r, g and b, so a replaced or swapped channel would be seen.
    EXPECT_TRUE(near(image.effectiveColor(), image.color * a.normalColor));
    events.PointerDown(Screen(onA));
    EXPECT_TRUE(a.isPressed());
    EXPECT_TRUE(near(image.effectiveColor(), image.color * a.pressedColor));
    // Released away from the button: no click, but the pressed state must still end.
    events.PointerUp(Screen(empty));
    EXPECT_TRUE(near(image.effectiveColor(), image.color * a.normalColor)) << "released away";

    a.SetInteractable(false);
    EXPECT_TRUE(near(image.effectiveColor(), image.color * a.disabledColor)) << "at once, without a frame";
    EXPECT_EQ(image.color, glm::vec4(1, 0.5f, 0.25f, 1)) << "the graphic's own colour is untouched";
    events.PointerDown(Screen(onA));
    EXPECT_FALSE(a.isPressed());
    EXPECT_TRUE(near(image.effectiveColor(), image.color * a.disabledColor)) << "a held disabled button stays disabled";
    events.PointerUp(Screen(onA));

    a.SetEnabled(false);
    // Exact comparison is possible because no tint is multiplied in.
    EXPECT_EQ(image.effectiveColor(), image.color) << "a disabled Button component tints nothing";
    a.SetEnabled(true);
    // Disabling the component did not reset interactable, so the disabled tint comes back, not the
    // normal one.
    EXPECT_TRUE(near(image.effectiveColor(), image.color * a.disabledColor));

    // Retargeting moves the tint to the new graphic on the next frame.
    auto& icon = Box(a.transform(), "Icon", {50, 50, 100, 100});
    a.targetGraphic = &icon;
    engine.Step();
    EXPECT_TRUE(near(icon.effectiveColor(), icon.color * a.disabledColor));
    // The old graphic must also lose its tint, or it would keep the disabled colour for good.
    EXPECT_EQ(image.effectiveColor(), image.color);
}

}  // namespace
