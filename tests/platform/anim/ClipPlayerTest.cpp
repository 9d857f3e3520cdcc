/*
 * Checks when a clip player fires the events of its clips and how its clip time moves. Play starts
 * a clip and fires its events at time zero, each frame then advances the time and fires the events
 * it passes, and the log on the same object records the operations called. Frames of 0.125 s make
 * every expected time exact, so a test can count frames: four to 0.5 s, eight to 1 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

// Declares the operations that clip events name and records each call with the player's clip time.
class EventLog : public Behaviour {
public:
    std::vector<std::string> calls;
    // Runs inside the event, which lets a test call back into the player while it is still firing.
    std::function<void(const std::string&)> onCall;
    explicit EventLog(std::vector<std::string> operations) {
        // Each operation keeps its own copy of the name, because it is called long after this loop
        // and its vector are gone.
        for (auto& op : operations)
            Operation(op, [this, op] {
                // Recorded before the hook runs, so events fired by a Play inside the hook come
                // later in the list.
                calls.push_back(op);
                if (onCall) onCall(op);
            });
    }
};

class ClipPlayerTest : public ::testing::Test {
protected:
    Engine engine;
    static constexpr float kFrame = 0.125f;  // exact in binary, so event frames are exact
    GameObject& go = GameObject::Create("needle");
    EventLog& log = go.AddComponent<EventLog>(std::vector<std::string>{"Start", "Half", "End", "Next"});
    ClipPlayer& player = go.AddComponent<ClipPlayer>();

    void SetUp() override {
        // The events are listed out of time order on purpose; they must still fire as Start, Half,
        // End.
        player.AddClip({"Sweep", 1, false, {{0.5f, "Half"}, {0, "Start"}, {1, "End"}}});
        player.AddClip({"Spin", 1, true, {{0, "Start"}, {0.5f, "Half"}}});
        player.AddClip({"Other", 2, false, {{0, "Next"}, {1, "Half"}}});
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
};

TEST_F(ClipPlayerTest, EventsFireInTheFrameThatPassesTheirTimeAndAtZeroOnPlay) {
    player.Play("Sweep");
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start"}));  // within the call
    Frames(3);
    EXPECT_EQ(log.calls.size(), 1u);
    Frames(1);  // time 0.5
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Half"}));
    EXPECT_FLOAT_EQ(player.normalizedTime(), 0.5f);
    Frames(3);
    EXPECT_TRUE(player.IsPlaying("Sweep"));
    // The event at the clip's very end fires before the player stops. The clip's name stays
    // readable afterwards.
    Frames(1);  // time 1: the end
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Half", "End"}));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.currentClip(), "Sweep");
    Frames(10);
    EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(ClipPlayerTest, LoopingClipFiresItsEventsAgainEachLoop) {
    player.Play("Spin");
    // Eight frames reach 1 s, where the clip wraps and the event at zero of the next loop fires in
    // the same frame.
    Frames(8);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Half", "Start"}));
    Frames(4);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Half", "Start", "Half"}));
    EXPECT_TRUE(player.IsPlaying("Spin"));
    player.Stop();
    Frames(8);
    EXPECT_EQ(log.calls.size(), 4u);

    // One long frame over two and a half loops of a short clip fires every event on the way.
    log.calls.clear();
    player.AddClip({"Tick", 0.125f, true, {{0, "Start"}, {0.0625f, "Half"}}});
    player.Play("Tick");
    // 0.3125 s is 2.5 loops of 0.125 s. Start fires at 0, 0.125 and 0.25, Half at 0.0625, 0.1875
    // and 0.3125, and half a loop remains as the clip time.
    engine.Step(0.3125f);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Half", "Start", "Half", "Start", "Half"}));
    EXPECT_FLOAT_EQ(player.clipTime(), 0.0625f);
}

TEST_F(ClipPlayerTest, PlayingFromAnEventEndsTheClipItCameFrom) {
    log.onCall = [&](const std::string& op) {
        // "Other" has a Half event too; the check on the current clip keeps that one from
        // restarting it.
        if (op == "Half" && player.currentClip() == "Sweep") player.Play("Other");
    };
    player.Play("Sweep");
    Frames(8);
    // Sweep's End is missing because the switch at 0.5 s drops the rest of that clip. The frame
    // that switches adds no time to the new one.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "Half", "Next"}));
    EXPECT_TRUE(player.IsPlaying("Other"));
    EXPECT_FLOAT_EQ(player.clipTime(), 0.5f);  // four frames into "Other"
}

TEST_F(ClipPlayerTest, DisabledPlayerAndStoppedGameTimeDoNotAdvance) {
    player.Play("Sweep");
    Frames(2);
    player.SetEnabled(false);
    Frames(4);
    // Two frames gave 0.25 s. Disabling holds that position, and enabling resumes from it instead
    // of starting over.
    EXPECT_FLOAT_EQ(player.clipTime(), 0.25f);
    player.SetEnabled(true);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(player.clipTime(), 0.25f);
    Time::SetTimeScale(1);
    Frames(2);
    EXPECT_FLOAT_EQ(player.clipTime(), 0.5f);
}

TEST_F(ClipPlayerTest, UnknownClipIsAnErrorNamingIt) {
    // Caught by hand because the message is checked as well as the type: it must name the clip
    // that was asked for.
    try {
        player.Play("FocusAnimation");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("FocusAnimation"), std::string::npos) << e.what();
    }
    // A failed Play changes nothing, so the player stays idle and no event fires.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(ClipPlayerTest, PlayOnEnablePlaysTheDefaultClipAtFirstFrameAndOnEachActivation) {
    GameObject& star = GameObject::Create("star");
    auto& starLog = star.AddComponent<EventLog>(std::vector<std::string>{"Start"});
    auto& anim = star.AddComponent<ClipPlayer>();
    anim.playOnEnable = true;  // set up after AddComponent, as a template does
    anim.AddClip({"Twinkle", 1, false, {{0, "Start"}}});
    EXPECT_FALSE(anim.IsPlaying());
    Frames(1);
    EXPECT_TRUE(anim.IsPlaying("Twinkle"));
    // Lets the clip run out, so the next IsPlaying can only be true through the new activation.
    Frames(8);
    EXPECT_FALSE(anim.IsPlaying());
    star.SetActive(false);
    star.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("Twinkle"));
    // One Start for each activation: the first frame and the call to SetActive.
    EXPECT_EQ(starLog.calls.size(), 2u);
}

}  // namespace
