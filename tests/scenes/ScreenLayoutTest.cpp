// Every screen and panel laid out at four window sizes (two phones, a large phone and a landscape window),
// headless, with the fonts the renderer draws with: no label's text goes beyond its rect, no two controls
// a finger can reach overlap, no control lies under a banner, and a panel that dims the screen leaves
// nothing behind it that a press could reach.
#include <algorithm>
#include <chrono>
#include <sstream>

#include "engagement/DailyRewards.h"
#include "platform/device/DeviceClock.h"
#include "platform/render/FontMeasure.h"
#include "platform/sdk/AdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "scenes/BannerSafeArea.h"
#include "tests/scenes/GameFixture.h"

namespace {

// The first three sizes share the 9:16 shape, so they differ in scale and rounding, while 1280x720
// turns the shape on its side and makes height the tight dimension. Check walks them in this
// order, so the window is left at 1280x720 when it returns.
const glm::vec2 kSizes[] = {{360, 640}, {540, 960}, {1080, 1920}, {1280, 720}};

// Walks up the parents and prepends each name, so a root object gives its bare name with no
// leading slash. The result has the form FindObject is given elsewhere, such as "UI
// Canvas/Settings", and the test panel's path is passed to Check that way.
std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

std::string Shown(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

// A rect in window pixels, y down.
struct Box {
    // Both corners are in order, min at or below max on each axis; Overlaps relies on it.
    glm::vec2 min, max;
    // Boxes that touch, or share no more than `slack` pixels on an axis, do not overlap, which
    // absorbs rounding from canvas scaling. With 0.5, spans 0..100 and 99.5..200 are clear of each
    // other, because 99.5 + 0.5 is not less than 100.
    bool Overlaps(const Box& o, float slack = 0.5f) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y + slack < o.max.y && o.min.y + slack < max.y;
    }
};

Box ScreenBox(const UiDrawItem& item, const Canvas& canvas) {
    // Converting to the screen can swap which corner is the smaller, so the corners are sorted
    // again below before they make a Box.
    const glm::vec2 a = canvas.CanvasToScreen(item.rect.min()), b = canvas.CanvasToScreen(item.rect.max());
    return {glm::min(a, b), glm::max(a, b)};
}

// The object is borrowed from the scene, and the box holds only for the window size it was
// measured at, so the list is gathered anew after each resize.
struct Control {
    GameObject* object;
    Box box;
};

// Boots the game once with a prepared save, then puts one screen or panel after another through
// Check. Check resizes the window, lets the layout run, gathers the reachable controls and hands
// that one list to the checks that need it. The checks read the canvases' draw lists, so they
// judge what is drawn at that moment.
class ScreenLayoutTest : public GameFixture {
protected:
    void SetUp() override {
        // Past the tutorial levels, with the upgrade row, the drone button and a day's timer running as
        // long as it can.
        store->SetInt(GameDataHandler::ini_system_values, 1);
        store->SetInt(GameDataHandler::LevelNumber, 8);
        store->SetInt("DisplayLevelNumber", 8);
        store->SetInt("Cash_", 350);
        // 86399 seconds is 23:59:59, one second short of a full day. The store is filled before
        // Boot so that the values are in place when the game starts.
        store->SetString(DailyRewards::NextRewardTimeKey,
                         DeviceClock::Format(DeviceClock::current().Now() + std::chrono::seconds(86399)));
        Boot(AuthoredLevels());
        // Without a visible banner CheckBanners would have nothing to compare and would pass for
        // no reason.
        ASSERT_TRUE(engine.RunUntil([] { return BannerShown(); }, 60, kFrame)) << "no banner over the menu";
    }

    static bool BannerShown() {
        for (const auto& [id, banner] : AdScreen::current().banners())
            if (banner.visible) return true;
        return false;
    }

    void Show(const std::string& path, bool shown) {
        GameObject* object = engine.FindObject(path);
        // A failed ASSERT leaves only this helper; the test is marked as failed, but its body goes
        // on with the next step.
        ASSERT_NE(object, nullptr) << path;
        object->SetActive(shown);
    }

    // The game's canvases (not the ads' overlay), back to front.
    static std::vector<Canvas*> GameCanvases() {
        auto all = Canvas::InDrawOrder();
        std::erase_if(all, [](Canvas* c) { return c->gameObject().name == "SDK Overlay"; });
        return all;
    }

    // The controls a press can reach, found with the banners out of the way, so that those a banner
    // covers count too.
    std::vector<Control> ReachableControls() {
        // Remembers which canvases were switched off, so that exactly those are switched on again
        // before returning. Nothing between the two loops may return early.
        std::vector<Canvas*> hidden;
        for (Canvas* c : Canvas::InDrawOrder())
            if (c->gameObject().name == "SDK Overlay") {
                c->SetEnabled(false);
                hidden.push_back(c);
            }
        std::vector<Control> out;
        EventSystem& events = EventSystem::current();
        for (Canvas* canvas : GameCanvases())
            for (const UiDrawItem& item : canvas->DrawList()) {
                GameObject& object = item.graphic->gameObject();
                auto* button = object.GetComponent<Button>();
                // The button has to sit on the same object as the drawn graphic, and the graphic
                // has to take raycasts.
                if (!item.graphic->raycastTarget || !button || !button->isActiveAndEnabled()) continue;
                const Box box = ScreenBox(item, *canvas);
                // One hit test at the middle of the box decides. A box from (100, 40) to (300,
                // 100) is probed at (200, 70); if a panel's shade answers there instead, the
                // control counts as out of reach and is left out.
                if (events.ReceiverAt((box.min + box.max) * 0.5f) == &object) out.push_back({&object, box});
            }
        for (Canvas* c : hidden) c->SetEnabled(true);
        return out;
    }

    // Every check of one screen at one window size; `modal` is the panel that must cover everything else.
    void Check(const std::string& screen, const std::string& modal = "") {
        for (glm::vec2 size : kSizes) {
            SCOPED_TRACE(screen + " at " + Shown(size));
            EventSystem::current().SetScreenSize(size);
            // The frames let the layout take up the new window size before anything is measured.
            engine.RunFrames(2);
            CheckTexts();
            const std::vector<Control> controls = ReachableControls();
            CheckTextsClearOfControls(controls);
            // With an empty list the checks on pairs, banners and panels below would all pass
            // without looking at anything.
            EXPECT_FALSE(controls.empty());
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].box.Overlaps(controls[j].box))
                        << PathOf(*controls[i].object) << " overlaps " << PathOf(*controls[j].object);
            CheckBanners(controls, size);
            if (modal.empty()) CheckStatsOverlay(size);  // a panel's card may lie under it; the screens may not
            if (modal.empty()) continue;
            GameObject* panel = engine.FindObject(modal);
            ASSERT_NE(panel, nullptr);
            for (const Control& c : controls)
                EXPECT_TRUE(c.object->transform().IsChildOf(panel->transform()))
                    << PathOf(*c.object) << " can be pressed through " << modal;
        }
    }

    void CheckTexts() {
        for (Canvas* canvas : GameCanvases()) {
            const float k = canvas->scaleFactor();
            for (const UiDrawItem& item : canvas->DrawList()) {
                auto* text = dynamic_cast<const Text*>(item.graphic);
                if (!text || text->text.empty()) continue;
                // Text is measured at the whole pixel size it has on screen: font size 45 at scale
                // 1 and a canvas factor of 0.5 is 22.5, which lround takes to 23. The minimum goes
                // through the same steps, so the room to shrink keeps its proportion.
                const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * item.scale.y * k));
                const int minimum =
                    static_cast<int>(std::lround(static_cast<float>(text->minimumFontSize()) * item.scale.y * k));
                // Rounded down, so a fraction of a pixel never counts as room for the text.
                const glm::vec2 box = glm::floor(item.rect.size() * k);
                const TextFit::Result fit = TextFit::Fit(text->text, px, minimum, box, text->bold, fonts);
                EXPECT_TRUE(fit.fits) << PathOf(text->gameObject()) << " \"" << text->text << "\" at " << px
                                      << " px does not fit " << box.x << "x" << box.y;
            }
        }
    }

    // No control covers part of a label's text: a label lies wholly on a control (its caption) or clear of it.
    void CheckTextsClearOfControls(const std::vector<Control>& controls) {
        for (Canvas* canvas : GameCanvases()) {
            const float k = canvas->scaleFactor();
            for (const UiDrawItem& item : canvas->DrawList()) {
                auto* text = dynamic_cast<const Text*>(item.graphic);
                if (!text || text->text.empty() || !item.graphic->isActiveAndEnabled()) continue;
                const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * item.scale.y * k));
                const int minimum =
                    static_cast<int>(std::lround(static_cast<float>(text->minimumFontSize()) * item.scale.y * k));
                // Fitted as in CheckTexts, but here the chosen lines and pixel size matter, since
                // they give the size of the ink. A label's rect can be far larger than its words,
                // and its empty part may lie under a control.
                const TextFit::Result fit =
                    TextFit::Fit(text->text, px, minimum, glm::floor(item.rect.size() * k), text->bold, fonts);
                // The ink's box: the widest line and the lines' height, placed as the label aligns them.
                const Box rect = ScreenBox(item, *canvas);
                const glm::vec2 ink(TextFit::Widest(fit, text->bold, fonts),
                                    fonts.Height(static_cast<int>(fit.lines.size()), fit.pixelSize, text->bold));
                // Reads the alignment as a 0 to 8 grid, row by row: the remainder is left, centre
                // or right, the quotient top, middle or bottom. For value 5, ink of 120x20 in a
                // 200x60 rect leaves room of 80x40; column 2 and row 1 shift it by 80 and 20, to
                // the right edge at mid height.
                const int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
                const glm::vec2 room = rect.max - rect.min - ink;
                const glm::vec2 at = rect.min + glm::vec2(room.x * 0.5f * static_cast<float>(column),
                                                          room.y * 0.5f * static_cast<float>(row));
                const Box box{at, at + ink};
                for (const Control& c : controls) {
                    // A panel above covers the screens below on purpose, its shade and all.
                    if (c.object->GetComponentInParent<Canvas>() != canvas) continue;
                    // A caption belonging to the control itself is meant to lie on it.
                    if (text->transform().IsChildOf(c.object->transform())) continue;
                    // One pixel of tolerance on each side, matched by the slack of 1 in the
                    // overlap test below.
                    const bool inside = box.min.x >= c.box.min.x - 1 && box.max.x <= c.box.max.x + 1 &&
                                        box.min.y >= c.box.min.y - 1 && box.max.y <= c.box.max.y + 1;
                    EXPECT_TRUE(inside || !box.Overlaps(c.box, 1))
                        << PathOf(*c.object) << " covers part of \"" << text->text << "\" ("
                        << PathOf(text->gameObject()) << ")";
                }
            }
        }
    }

    void CheckBanners(const std::vector<Control>& controls, glm::vec2 size) {
        // Scales banner rects to window pixels by the tighter side: 1 at 360x640, 1.5 at 540x960,
        // 3 at 1080x1920, and 1.125 at 1280x720, where the height decides (720 / 1920 * 3).
        const float perUnit = 3 * std::min(size.x / 1080, size.y / 1920);
        for (const auto& [id, banner] : AdScreen::current().banners()) {
            if (!banner.visible) continue;
            const glm::vec4 r = AdScreen::BannerRect(banner);
            // The rect holds x, y, width and height, so the far corner is a sum.
            const Box box{glm::vec2(r.x, r.y) * perUnit, glm::vec2(r.x + r.z, r.y + r.w) * perUnit};
            for (const Control& c : controls)
                EXPECT_FALSE(c.box.Overlaps(box)) << "the banner " << id << " covers " << PathOf(*c.object);
        }
    }

    // The operator's stats overlay (shown here as a testing build shows it) covers none of the screen's
    // widgets, only the scene.
    void CheckStatsOverlay(glm::vec2 size) {
        GameObject* stats = engine.FindObject("GameStats");
        ASSERT_NE(stats, nullptr);
        // Nothing here switches it off again, so the sizes and screens that follow are checked
        // with it on.
        stats->SetActive(true);
        GameObject* label =
            stats->transform().Find("FPS Display") ? &stats->transform().Find("FPS Display")->gameObject() : nullptr;
        ASSERT_NE(label, nullptr);
        auto* canvas = stats->GetComponent<Canvas>();
        const UiRect r = RectTransform::Of(*label).canvasRect();
        const glm::vec2 a = canvas->CanvasToScreen(r.min()), b = canvas->CanvasToScreen(r.max());
        const Box overlay{glm::min(a, b), glm::max(a, b)};
        for (Canvas* c : GameCanvases()) {
            if (c == canvas) continue;
            for (const UiDrawItem& item : c->DrawList()) {
                const Box box = ScreenBox(item, *c);
                const glm::vec2 extent = box.max - box.min;
                // Anything over 30% of the window counts as background. At 1080x1920 the limit is
                // 622080 square pixels: a 1000x700 image is skipped, a 1000x600 one is checked.
                if (extent.x * extent.y > 0.3f * size.x * size.y) continue;  // shades and backdrops
                EXPECT_FALSE(overlay.Overlaps(box))
                    << "the stats overlay covers " << PathOf(item.graphic->gameObject());
            }
        }
    }

    FontMeasure fonts;
};

TEST_F(ScreenLayoutTest, EveryScreenAndPanelFitsItsTextKeepsItsControlsApartAndClearOfTheBanner) {
    ASSERT_TRUE(fonts.ok());
    Check("the main menu");
    for (const char* panel : {"UI Canvas/Settings", "UI Canvas/DronePanel", "UI Canvas/DailyRewards",
                              "UI Canvas/RateUs/Panel", "UI Canvas/KeyScreen", "UI Canvas/MainMenu/DronePopup"}) {
        // Each panel is closed before the next opens, so no panel is judged with another one over
        // it.
        Show(panel, true);
        Check(panel, panel);
        Show(panel, false);
    }
    GameObject* testPanel = engine.FindObject("TestPanel");
    ASSERT_NE(testPanel, nullptr);
    testPanel->SetActive(true);
    testPanel->transform().Find("AdsButtonObject")->gameObject().SetActive(true);
    testPanel->transform().Find("LoadingObject")->gameObject().SetActive(false);
    Check("the test panel", PathOf(*testPanel));
    testPanel->SetActive(false);

    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    // The race is checked once the runner can move, not during the change from the menu.
    ASSERT_TRUE(engine.RunUntil([] { return RunnerControllerManager::Instance->runner->canMove; }, 10, kFrame));
    Show("UI Canvas/Gameplay/BoostButton/Button", true);
    Check("the race");

    // The race's widgets go first, so the reward box is checked without them behind it.
    Show("UI Canvas/Gameplay", false);
    Show("UI Canvas/FillScreen", true);
    // Both buttons are shown together, so that they are checked against each other as well.
    Show("UI Canvas/FillScreen/Card/UnlockButton", true);
    Show("UI Canvas/FillScreen/Card/NoThanksButton", true);
    Check("the reward box", "UI Canvas/FillScreen");
    Show("UI Canvas/FillScreen", false);
    Show("UI Canvas/LevelComplete", true);
    Check("the level-complete panel", "UI Canvas/LevelComplete");
}

TEST(TextFitTest, ShrinksThenWrapsAndSaysWhenNothingFits) {
    FontMeasure fonts;
    ASSERT_TRUE(fonts.ok());
    // The boxes below are fractions of the phrase's own size at 40 pixels, so the cases hold
    // whatever the font's exact metrics are.
    const float wide = fonts.Width("ENJOYING THE RACE?", 40, true);
    const float tall = fonts.Height(1, 40, true);
    struct Case {
        const char* text;
        glm::vec2 box;
        bool shrinks, wraps, fits;
        const char* glue;  // what joins the lines back into the text
    };
    // Sizes run from 40 down to 24, so one line can shrink to about 0.6 of its width. A box of 0.8
    // needs only shrinking, to about 32; one of 0.45 is too narrow for a single line and must
    // wrap; one half a line high is too low even at 24. The last text has twelve characters and no
    // spaces, in a box five wide at 40 pixels: three lines would be too tall at that size, so it
    // shrinks until two lines of six fit, at about 33.
    const Case cases[] = {
        {"ENJOYING THE RACE?", {wide + 2, tall + 2}, false, false, true, " "},
        {"ENJOYING THE RACE?", {wide * 0.8f, tall + 2}, true, false, true, " "},
        {"ENJOYING THE RACE?", {wide * 0.45f, tall * 2.4f}, true, true, true, " "},
        {"ENJOYING THE RACE?", {wide * 0.2f, tall * 0.5f}, true, true, false, " "},
        {"视频没准备好视频没准备好", {fonts.Width("视频没准备", 40, true) + 2, tall * 2.4f}, true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.x) + "x" + std::to_string(c.box.y));
        const TextFit::Result r = TextFit::Fit(c.text, 40, 24, c.box, true, fonts);
        EXPECT_EQ(r.pixelSize < 40, c.shrinks);
        EXPECT_EQ(r.lines.size() > 1, c.wraps);
        EXPECT_EQ(r.fits, c.fits);
        // Holds for the failing case too: a text that does not fit is still laid out, no smaller
        // than the minimum.
        EXPECT_GE(r.pixelSize, 24);
        if (c.fits) {
            EXPECT_LE(TextFit::Widest(r, true, fonts), c.box.x);
        }
        std::string joined;
        // The first line gets no glue before it. A break at a space drops that space, so " "
        // restores it; a break between characters drops nothing, so the glue there is empty.
        for (const std::string& line : r.lines) joined += (joined.empty() ? "" : c.glue) + line;
        EXPECT_EQ(joined, c.text) << "wrapping keeps every character";
    }
}

}  // namespace
