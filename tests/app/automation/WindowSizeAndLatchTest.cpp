/*
 * Checks how the window size is parsed, remembered and chosen, and that a latch keeps a condition
 * which held only briefly. The size tests pass values through an in-memory store; the latch test
 * steps an engine and undoes the condition after each frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/automation/FrameLatch.h"
#include "app/automation/WindowSize.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"

namespace {

TEST(WindowSizeTest, TheFlagParsesWidthByHeightWithinBoundsAndNamesWhatIsWrong) {
    std::string error;
    EXPECT_EQ(WindowSize::Parse("720x1280", error), glm::ivec2(720, 1280));
    EXPECT_EQ(WindowSize::Parse("200x8192", error), glm::ivec2(200, 8192));
    for (const char* bad :
         {"", "720", "720x", "x1280", "720*1280", "-720x1280", "720x1280x2", "199x960", "540x9000", "99999999999x1"}) {
        // Cleared so that the message for an earlier value cannot satisfy the check for this one.
        error.clear();
        EXPECT_FALSE(WindowSize::Parse(bad, error)) << bad;
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
}

TEST(WindowSizeTest, TheLastSizeIsRememberedAndTheFlagWins) {
    auto store = PreferenceStore::InMemory();
    EXPECT_EQ(WindowSize::Choose(std::nullopt, *store), WindowSize::Default) << "a first launch";
    WindowSize::Remember(*store, {800, 600});
    EXPECT_EQ(WindowSize::Choose(std::nullopt, *store), glm::ivec2(800, 600));
    EXPECT_EQ(WindowSize::Choose(glm::ivec2(360, 640), *store), glm::ivec2(360, 640));
    WindowSize::Remember(*store, {0, 0});  // a minimised window's size is not kept
    EXPECT_EQ(WindowSize::Choose(std::nullopt, *store), glm::ivec2(800, 600));
    // Only the width is spoilt, yet the stored height of 600 is dropped with it: the default
    // replaces the pair as a whole.
    store->SetInt(WindowSize::WidthKey, 50);  // a damaged profile
    EXPECT_EQ(WindowSize::Choose(std::nullopt, *store), WindowSize::Default);
}

// Shows a flag for one frame in Update, the way a screen appears.
struct Blink : Behaviour {
    int showAt = -1, frame = 0;
    bool shown = false;
    // The frame is compared before it is counted up, so showAt = 2 shows in the third Update. The
    // initial -1 matches no frame, since counting starts at 0.
    void Update() override { shown = frame++ == showAt; }
};

TEST(FrameLatchTest, AConditionThatHeldAfterAFrameIsSeenEvenIfUndoneBeforeTheWaitLooks) {
    Engine engine;
    auto& blink = GameObject::Create("Blink").AddComponent<Blink>();
    FrameLatch latch(engine, [&] { return blink.shown; });
    blink.showAt = 2;
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        // The flag is up only inside the third step, so a latch that looked at it when asked would
        // miss it.
        blink.shown = false;  // what acts right after the frame (the autoplayer's press)
    }
    EXPECT_TRUE(latch.seen());
    // The frame count is already 5, past showAt, so the three further frames cannot raise the flag
    // again.
    latch.Reset();
    engine.RunFrames(3);
    EXPECT_FALSE(latch.seen()) << "nothing showed since the reset";
}

}  // namespace
