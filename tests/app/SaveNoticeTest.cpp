/*
 * Checks how failing saves and escaping exceptions are told to the player. A store whose problem
 * text can be switched becomes the current store, and the notice is polled after engine frames, so
 * the first test can start and end a spell of failure and compare the banner on the canvas with
 * the text on stderr. The second test passes callables through GuardedRun and compares the
 * returned code and the printed line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/GuardedRun.h"
#include "app/SaveNotice.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

using ::testing::HasSubstr;

namespace {

// A store whose saves fail while `problem` is set.
class UnsavableStore final : public PreferenceStore {
public:
    // Writes a member inherited from PreferenceStore. Reads and writes still go to the in-memory
    // store, so only the reported problem changes.
    void SetProblem(const std::string& problem) { saveProblem_ = problem; }
    int GetInt(const std::string& k, int d) override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override { return inner_->GetString(k, d); }
    void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }

private:
    std::unique_ptr<PreferenceStore> inner_ = PreferenceStore::InMemory();
};

TEST(SaveNotice, TellsOncePerSpellOfFailingSavesOnScreenAndOnStderr) {
    UnsavableStore store;
    PreferenceStore::SetCurrent(&store);
    Engine engine;
    SaveNotice notice(engine, true);

    // Capturing starts before the first AfterFrame, so anything printed while saves still work
    // would break the exact comparison below.
    testing::internal::CaptureStderr();
    notice.AfterFrame();
    store.SetProblem("the disk is full");
    // Ten frames with one unchanged problem: a notice that spoke on each frame would print ten
    // lines where one is expected.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step();
        notice.AfterFrame();
    }
    GameObject* banner = engine.FindObject("Notice Canvas");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_THAT(engine.FindObject("Notice Canvas/Notice/Text")->GetComponent<Text>()->text,
                HasSubstr("cannot be saved right now:\nthe disk is full."));
    store.SetProblem("");
    notice.AfterFrame();
    EXPECT_FALSE(banner->activeSelf());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "tarnwick: " + SaveNotice::Message("the disk is full") + "\ntarnwick: progress is saved again\n");
    EXPECT_THAT(SaveNotice::Message("the disk is full"),
                HasSubstr("Progress cannot be saved right now (the disk is full)"));
    // The current store is a raw pointer to a local, so it is cleared before that local goes away.
    PreferenceStore::SetCurrent(nullptr);
}

TEST(GuardedRun, AnEscapingErrorEndsTheGameWithOneLineAndCodeOne) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(GuardedRun([]() -> int { throw std::out_of_range("vector::_M_range_check: __n (which is 4294967295)"); }),
              1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tarnwick: the game stopped because of an error: vector::_M_range_check: __n (which is 4294967295)\n");
    // 3 is neither success nor the error code 1, so it shows that a normal return value passes
    // through unchanged.
    EXPECT_EQ(GuardedRun([] { return 3; }), 3);
}

}  // namespace
