/*
 * Checks how pointer input and layout reach the widgets of a canvas. A press finds the topmost
 * raycast target under a screen point, then goes to the nearest enabled handler at or above that
 * object, which keeps the press until its release. PressFeedback logs what it receives, so whole
 * sequences of events can be compared. The later tests edit anchors, sizes and parents and compare
 * the resulting positions, some right after the edit and some only once a frame has run.
 */
#include "platform/ui/PointerHandler.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// Press feedback as the form buttons do it: shrink while held.
class PressFeedback : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override {
        log.push_back("down");
        // The matching up event restores the scale, so a release that went to another object would
        // leave this one shrunk.
        transform().SetLocalScale(glm::vec3(0.8f));
    }
    void OnPointerUp(const PointerEventData& e) override {
        log.push_back("up");
        lastUp = e;
        transform().SetLocalScale(glm::vec3(1));
    }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    PointerEventData lastUp;
};

class EventSystemTest : public UiFixture {};

// Later siblings lie over earlier ones and children over their parents. Back covers 0 to 600 and
// Front 300 to 900 on both axes, so 400, 400 is in both.
TEST_F(EventSystemTest, TopMostRaycastTargetTakesThePointer) {
    auto& back = Box(root(), "Back", {0, 0, 600, 600});
    auto& front = Box(root(), "Front", {300, 300, 600, 600});
    auto& child = Box(back.transform(), "Child", {100, 100, 100, 100});
    auto& ghost = Box(root(), "Ghost", {0, 0, 100, 100});
    // This flag alone decides, not the alpha: Ghost is opaque and lets the pointer through, while
    // Clear has alpha 0 and takes it.
    ghost.raycastTarget = false;
    ghost.color.a = 1;
    auto& clear = Box(root(), "Clear", {900, 900, 100, 100});
    clear.color.a = 0;

    auto check = [&](glm::vec2 at, const char* top, const char* when) { EXPECT_EQ(TopAt(at), top) << when; };
    check({400, 400}, "Front", "later sibling on top");
    check({150, 150}, "Child", "child over its parent");
    check({50, 50}, "Back", "a graphic that is no raycast target lets the pointer through");
    check({950, 950}, "Clear", "a transparent graphic still takes the pointer");
    check({1050, 1800}, "(none)", "nothing there");

    front.transform().SetSiblingIndex(0);
    check({400, 400}, "Back", "moved behind");
    child.gameObject().SetActive(false);
    check({150, 150}, "Back", "inactive object");
    // The state builds up from here. Disabling the graphic takes out Back alone, whereas
    // deactivating its object further down takes Child with it.
    back.SetEnabled(false);
    check({400, 400}, "Front", "disabled graphic");
    child.gameObject().SetActive(true);
    check({150, 150}, "Child", "the child of a disabled graphic still counts");
    back.gameObject().SetActive(false);
    check({150, 150}, "(none)", "children of an inactive object");
}

TEST_F(EventSystemTest, HigherSortOrderIsAboveWhateverTheCreationOrder) {
    Box(root(), "Low", {0, 0, 1080, 1920});
    auto& popup = MakeCanvas("Popup", 10);
    Box(popup.transform(), "High", {0, 0, 200, 200});
    auto& later = MakeCanvas("Later", 0);
    Box(later.transform(), "SameOrderLater", {500, 500, 200, 200});
    EXPECT_EQ(TopAt({100, 100}), "High");
    EXPECT_EQ(TopAt({600, 600}), "SameOrderLater") << "equal sort orders: the later canvas is on top";
    canvas.sortOrder = 20;
    EXPECT_EQ(TopAt({100, 100}), "Low");
    canvas.SetEnabled(false);
    EXPECT_EQ(TopAt({100, 100}), "High") << "a disabled canvas takes nothing";
    popup.gameObject().SetActive(false);
    EXPECT_EQ(TopAt({100, 100}), "(none)");

    // A canvas that wakes after a later one was made still counts by when its object was created; a
    // destroyed one is gone.
    auto& sleeper = GameObject::Create("Sleeper");
    // Inactive before the Canvas is added, so that the component first wakes when Newest already
    // exists. An order kept by time of waking would put Woken on top.
    sleeper.SetActive(false);
    sleeper.AddComponent<Canvas>();
    Box(sleeper.transform(), "Woken", {900, 900, 100, 100});
    auto& newest = MakeCanvas("Newest", 0);
    Box(newest.transform(), "NewestBox", {900, 900, 100, 100});
    sleeper.SetActive(true);
    EXPECT_EQ(TopAt({950, 950}), "NewestBox");
    GameObject::Destroy(newest.gameObject());
    engine.Step();
    EXPECT_EQ(TopAt({950, 950}), "Woken");
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpwardsFromTheHit) {
    auto& card = Box(root(), "Card", {0, 0, 400, 400});
    auto& cardHandler = card.gameObject().AddComponent<PressFeedback>();
    auto& frame = Place(card.transform(), "Frame", {0, 0, 400, 400});  // no graphic
    auto& label = Box(frame.transform(), "Label", {50, 50, 100, 100});
    (void)label;

    EXPECT_EQ(events.PointerDown(Screen({60, 60})), &card.gameObject()) << "the label's press bubbles to the card";
    EXPECT_EQ(card.transform().localScale(), glm::vec3(0.8f));
    EXPECT_EQ(events.PressedObject(), &card.gameObject());
    // A click needs the release to lead to the same receiver, not to the same graphic. 300, 300 is
    // off the label but on the card, even while that is shrunk to 320 wide.
    EXPECT_TRUE(events.PointerUp(Screen({300, 300})));
    EXPECT_EQ(cardHandler.log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(cardHandler.lastUp.pressPosition, Screen({60, 60}));
    EXPECT_EQ(cardHandler.lastUp.position, Screen({300, 300}));

    // A handler nearer the hit takes the events; the one above gets nothing.
    auto& inner = frame.gameObject().AddComponent<PressFeedback>();
    cardHandler.log.clear();
    events.Press(label.gameObject());
    EXPECT_EQ(inner.log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(cardHandler.log.empty());
    // A disabled handler is no handler.
    inner.SetEnabled(false);
    events.Press(label.gameObject());
    EXPECT_EQ(cardHandler.log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, ReleaseGoesToThePressedObjectWherever) {
    auto& a = Box(root(), "A", {0, 0, 200, 200}).gameObject().AddComponent<PressFeedback>();
    auto& b = Box(root(), "B", {300, 0, 200, 200}).gameObject().AddComponent<PressFeedback>();

    events.PointerDown(Screen({100, 100}));
    // The release is over B, which never saw the press. A gets the up, and the result is false
    // because no click came of it.
    EXPECT_FALSE(events.PointerUp(Screen({400, 100})));
    EXPECT_EQ(a.log, (std::vector<std::string>{"down", "up"})) << "up without a click";
    EXPECT_EQ(a.transform().localScale(), glm::vec3(1)) << "press feedback always ends";
    EXPECT_TRUE(b.log.empty());

    // Two fingers at once, and a second down of the same pointer releasing the first.
    a.log.clear();
    events.PointerDown(Screen({100, 100}), 1);
    events.PointerDown(Screen({400, 100}), 2);
    // Each pointer id has its own press. Pointer 1 still holds A when it goes down again on B, so
    // A is released first, without a click, and B then gets its second down.
    events.PointerDown(Screen({400, 100}), 1);
    EXPECT_EQ(a.log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(events.PointerUp(Screen({400, 100}), 2));
    EXPECT_TRUE(events.PointerUp(Screen({400, 100}), 1));
    EXPECT_EQ(b.log, (std::vector<std::string>{"down", "down", "up", "click", "up", "click"}));
    EXPECT_FALSE(events.PointerUp(Screen({400, 100}), 1)) << "nothing is down any more";

    // A press on a receiver destroyed before the release is dropped.
    events.PointerDown(Screen({100, 100}));
    GameObject::Destroy(a.gameObject());
    engine.Step();
    EXPECT_FALSE(events.PointerUp(Screen({100, 100})));
    EXPECT_EQ(events.PressedObject(), nullptr);
}

TEST_F(EventSystemTest, PressHitsTheCentreAndReportsBlocking) {
    auto& target = Box(root(), "Target", {100, 100, 200, 100});
    auto& feedback = target.gameObject().AddComponent<PressFeedback>();
    EXPECT_TRUE(events.Press(target.gameObject()));
    EXPECT_EQ(feedback.log, (std::vector<std::string>{"down", "up", "click"}));

    // The target's centre is 200, 150, and the cover spans 150 to 250 by 120 to 180, right over
    // it.
    auto& cover = Box(root(), "Cover", {150, 120, 100, 60});
    feedback.log.clear();
    EXPECT_FALSE(events.Press(target.gameObject())) << "something lies over its centre";
    EXPECT_TRUE(feedback.log.empty());
    cover.raycastTarget = false;
    EXPECT_TRUE(events.Press(target.gameObject()));

    auto& loose = GameObject::Create("Loose");
    // Made without a parent or a RectTransform, so it has no centre on a canvas to press. That
    // throws, while false stands for a covered target.
    EXPECT_THROW(events.Press(loose), std::invalid_argument);
}

TEST_F(EventSystemTest, LayoutFollowsTheScreenEachFrame) {
    auto& badge = GameObject::Create("Badge", &root()).AddComponent<RectTransform>();
    badge.anchorMin = badge.anchorMax = {1, 1};
    engine.Step();
    EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(1080, 1920));
    events.SetScreenSize({1080, 2340});
    EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(1080, 2340)) << "at once on a new screen size";
    badge.anchorMin = badge.anchorMax = {0, 1};
    engine.Step();
    EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(0, 2340)) << "after the frame's layout pass";

    // The pass follows changes of the hierarchy: objects added, moved to another parent, shown again.
    auto& panel = GameObject::Create("Panel", &root()).AddComponent<RectTransform>();
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0.5f};
    panel.sizeDelta = {0, 0};
    auto& corner = GameObject::Create("Corner", &panel.transform()).AddComponent<RectTransform>();
    corner.anchorMin = corner.anchorMax = {1, 1};
    engine.Step();
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(1080, 1170)) << "a new object";
    // Passing false keeps the local values instead of the place in the world. Badge is 100 x 100
    // around 0, 2340, so the corner that Corner is anchored to is 50, 2390.
    corner.transform().SetParent(&badge.transform(), false);
    engine.Step();
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(50, 2390)) << "under another parent";
    badge.gameObject().SetActive(false);
    engine.Step();
    // Edited while inactive, after a frame has passed without it. Showing it again has to bring
    // both it and its child up to date.
    badge.anchorMin = badge.anchorMax = {1, 1};
    badge.gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(glm::vec2(corner.transform().position()), glm::vec2(1130, 2390)) << "shown again";
}

// A layout that has settled is kept from frame to frame; each kind of edit brings it up to date on the next
// frame, and queries right after the edit already see it.
TEST_F(EventSystemTest, ASettledLayoutFollowsEveryKindOfEdit) {
    struct Case {
        const char* what;
        void (*edit)(Canvas&, RectTransform& panel, RectTransform& badge);
        float panelWidth;      // the panel's rect() straight after the edit
        glm::vec2 badgeLocal;  // the badge's local position once its anchored position is set again
        glm::vec2 badgeTop;    // the badge's pivot (its upper-right corner) after the next frame
        float badgeWidth;
    };
    // In the unedited layout the panel is 1080 - 80 = 1000 wide and 1920 - 80 = 1840 high around
    // 540, 960. The badge's local position counts from that centre, hence 500, 920, and on the
    // canvas it is 1040, 1880.
    const Case cases[] = {
        {"nothing", [](Canvas&, RectTransform&, RectTransform&) {}, 1000, {500, 920}, {1040, 1880}, 100},
        {"the parent's size",
         [](Canvas&, RectTransform& panel, RectTransform&) {
             panel.sizeDelta = {-280, -80};
         },
         800,
         {400, 920},
         {940, 1880},
         100},
        {"the parent's anchors",
         [](Canvas&, RectTransform& panel, RectTransform&) {
             // Stretched over the left half only, the panel is 540 - 80 = 460 wide around x = 270,
             // and 270 + 230 = 500.
             panel.anchorMax = {0.5f, 1};
         },
         460,
         {230, 920},
         {500, 1880},
         100},
        {"the object's own size",
         [](Canvas&, RectTransform&, RectTransform& badge) {
             // The pivot is the upper-right corner, so a narrower badge gives way on its left and
             // its position stays.
             badge.sizeDelta = {60, 100};
         },
         1000,
         {500, 920},
         {1040, 1880},
         60},
        {"the reference resolution",
         [](Canvas& c, RectTransform&, RectTransform&) {
             // Half the reference on the same screen doubles the scale, so the canvas is 540 x 960
             // and the panel 460 x 880 around 270, 480.
             c.referenceResolution = {540, 960};
         },
         460,
         {230, 440},
         {500, 920},
         100},
        {"the safe area",
         [](Canvas& c, RectTransform&, RectTransform&) { c.withinSafeArea = true; },
         1000,
         {500, 870},
         {1040, 1780},
         100},
    };
    // The inset comes off the top: 1820 remain, the panel is 1740 high around y = 910, and the
    // badge ends at 910 + 870 = 1780.
    events.SetSafeInsets({0, 100});  // kept free only by canvases within the safe area
    for (const Case& c : cases) {
        // A canvas of its own for each case, or an edited reference resolution or safe area would
        // carry over into the next one.
        Canvas& screen = MakeCanvas("Screen");
        auto& panel = GameObject::Create("Panel", &screen.transform()).AddComponent<RectTransform>();
        panel.anchorMin = {0, 0};
        panel.anchorMax = {1, 1};
        panel.sizeDelta = {-80, -80};
        auto& badge = GameObject::Create("Badge", &panel.transform()).AddComponent<RectTransform>();
        badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
        // Frames without an edit let the layout settle first, so the checks below show that an
        // edit reaches a layout already being kept.
        engine.RunFrames(3);
        EXPECT_EQ(badge.anchoredPosition(), glm::vec2(0)) << c.what;
        c.edit(screen, panel, badge);
        EXPECT_EQ(panel.rect().width, c.panelWidth) << c.what;
        // The value is the same as before, yet setting it has to work out the local position from
        // the panel's new size. Skipping equal values would leave 500, 920 where the second case
        // expects 400, 920.
        badge.SetAnchoredPosition({0, 0});
        EXPECT_EQ(glm::vec2(badge.transform().localPosition()), c.badgeLocal) << c.what;
        engine.RunFrames(2);
        EXPECT_EQ(glm::vec2(badge.transform().position()), c.badgeTop) << c.what;
        EXPECT_EQ(badge.rect().width, c.badgeWidth) << c.what;
        GameObject::Destroy(screen.gameObject());
        engine.Step();
    }
}

// Changes of the hierarchy that leave the same objects under the same parents keep the layout, unless
// what an object was laid out in has changed meanwhile.
TEST_F(EventSystemTest, ALayoutOrderMadeAgainAsItWasStillFollowsWhatChanged) {
    // The upper-right corner is 1000, 500, so an offset of -10, -20 gives 990, 480. Under Narrow
    // the same offset stands for 190, 1480.
    auto& wide = Place(root(), "Wide", {0, 0, 1000, 500});
    auto& narrow = Place(root(), "Narrow", {0, 1000, 200, 500});
    auto& badge = GameObject::Create("Badge", &wide.transform()).AddComponent<RectTransform>();
    badge.anchorMin = badge.anchorMax = {1, 1};
    badge.SetAnchoredPosition({-10, -20});
    engine.RunFrames(2);
    EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(990, 480));

    // Away and back with its local values kept, laid out under the other parent in between: the anchored
    // position is what it keeps.
    badge.transform().SetParent(&narrow.transform(), false);
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(-10, -20));
    // No frame runs during the detour, so the next pass finds the same parents as the last one.
    // Comparing parents alone would miss that the badge was laid out elsewhere in between.
    badge.transform().SetParent(&wide.transform(), false);
    engine.Step();
    EXPECT_EQ(glm::vec2(badge.transform().position()), glm::vec2(990, 480)) << "back where it was";
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(-10, -20));

    // A plain object between becomes a widget: its children lay out in the rect it gets.
    auto& holder = GameObject::Create("Holder", &wide.transform());
    auto& fill = GameObject::Create("Fill", &holder.transform()).AddComponent<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    engine.RunFrames(2);
    EXPECT_EQ(fill.rect().size(), glm::vec2(0));
    // Brings Holder a rect of 100 x 100 in the middle of Wide. Fill's own fields and its parent
    // stay as they were, so the new rect above it is the only sign that it needs laying out again.
    holder.AddComponent<Image>();
    engine.RunFrames(2);
    EXPECT_EQ(fill.rect().size(), glm::vec2(100, 100));
    EXPECT_EQ(glm::vec2(fill.transform().position()), glm::vec2(500, 250)) << "the middle of the holder";
}

}  // namespace
