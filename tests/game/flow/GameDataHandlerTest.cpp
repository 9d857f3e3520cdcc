/*
 * Checks the handler that keeps level progress and cash in the preference store. Each test
 * launches it on an empty in-memory store, then calls its operations and compares the stored keys
 * with its public fields. Two level counts are followed: a stored level that stops one past the
 * last authored level, after which levels are drawn at random, and a displayed level that keeps
 * rising. Several tests write to the store behind the handler's back to show that it reads the
 * stored value again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

#include "game/flow/GameDataHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"

namespace {

class GameDataHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetCurrent(store.get());
        // This is a static member and would carry a drawn level from one test into the next; -1
        // means that nothing is drawn.
        GameDataHandler::CurrentRandomLevel = -1;
    }
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }

    // A launch: the handler is created with the start-up scene and initialises before the first frame.
    GameDataHandler& Launch(int startingCash = 300) {
        auto& data = GameObject::Create("GameData").AddComponent<GameDataHandler>();
        // Has to be set before the step, because initialisation during that step copies it into
        // the store on a first launch.
        data.StartingCash = startingCash;
        engine.Step();
        return data;
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    Engine engine;
};

TEST_F(GameDataHandlerTest, FirstLaunchInitialisesTheStoreAndLaterLaunchesKeepIt) {
    GameDataHandler& data = Launch(300);
    EXPECT_EQ(GameDataHandler::instance.get(), &data);
    EXPECT_EQ(store->GetInt("IniSystemsValues"), 1);
    EXPECT_EQ(store->GetInt("_Level"), 1);
    EXPECT_EQ(store->GetInt("Cash_"), 300);
    EXPECT_EQ(data.CurrentLevelNumber, 1);
    EXPECT_EQ(data.CurrentCash, 300);
    EXPECT_EQ(data.DisplayLevelNumber(), 1);
    // Reading with a fallback of -1 shows that the key is absent, although DisplayLevelNumber()
    // already answers 1.
    EXPECT_EQ(store->GetInt("DisplayLevelNumber", -1), -1) << "the display level is not written at first launch";

    // A later launch reads what is stored and does not hand out the starting cash again.
    store->SetInt("_Level", 7);
    store->SetInt("Cash_", 1234);
    // The first handler has to be gone before the second is created, and the step gives the
    // destruction a frame to finish.
    GameObject::Destroy(data.gameObject());
    engine.Step();
    GameDataHandler& again = Launch(300);
    EXPECT_EQ(again.CurrentLevelNumber, 7);
    EXPECT_EQ(again.CurrentCash, 1234);
    EXPECT_EQ(store->GetInt("Cash_"), 1234);
}

TEST_F(GameDataHandlerTest, LevelsRunToTheLastAuthoredOneThenComeBackAtRandom) {
    GameDataHandler& data = Launch();
    // Advances 28 times, from level 1 to level 29, the last authored one. The next advance stores
    // 30, which switches to random levels.
    for (int level = 1; level < GameDataHandler::TOTAL_LEVELS; ++level) {
        ASSERT_EQ(data.GetCurrentLevel(), level);
        data.GotoNextLevel();
    }
    EXPECT_EQ(data.GetCurrentLevel(), 29);
    EXPECT_FALSE(data.RandomLevels());
    EXPECT_EQ(data.DisplayLevelNumber(), 29);

    data.GotoNextLevel();
    EXPECT_EQ(store->GetInt("_Level"), 30);
    EXPECT_TRUE(data.RandomLevels());
    EXPECT_EQ(data.DisplayLevelNumber(), 30);

    // Each finished race draws anew from 3..29; within one race (restarts included) the draw stays.
    std::set<int> seen;
    // If the draw is even, 300 races miss one of the 27 levels about once in 3000 runs. With far
    // fewer races the check on the size of the set would often fail by chance.
    for (int race = 0; race < 300; ++race) {
        int level = data.GetCurrentLevel();
        ASSERT_GE(level, 3);
        ASSERT_LE(level, 29);
        ASSERT_EQ(data.GetCurrentLevel(), level) << "a restart replays the drawn level";
        seen.insert(level);
        data.GotoNextLevel();
        // The stored level stays at 30 during random play, while the displayed one goes from 30 to
        // 330 over these races.
        ASSERT_EQ(store->GetInt("_Level"), 30);
    }
    EXPECT_EQ(seen.size(), 27u) << "every level from 3 to 29 comes back, and no other";
    EXPECT_EQ(data.DisplayLevelNumber(), 330) << "the shown level count keeps rising";
}

TEST_F(GameDataHandlerTest, DisplayLevelAfterFortyRaces) {
    GameDataHandler& data = Launch();
    // Forty advances from level 1 give 41, beyond the limit on the stored level, so the displayed
    // number cannot be derived from that one.
    for (int race = 0; race < 40; ++race) data.GotoNextLevel();
    EXPECT_EQ(data.DisplayLevelNumber(), 41);
    EXPECT_EQ(store->GetInt("DisplayLevelNumber"), 41);
}

TEST_F(GameDataHandlerTest, CashOperations) {
    enum Op { Add, Sub, CheckAndSub };
    struct Case {
        const char* what;
        int balance;
        Op op;
        int amount;
        bool accepted;
        int after;
    };
    // Plain subtraction may go into debt, but the checked one refuses when the balance is below
    // the price: 99 against 100, or -10 against 0. Results that would overflow stop at the limits
    // of int, as in INT_MAX - 5 plus 100, or INT_MAX less a price of -1.
    const Case cases[] = {
        {"add", 50, Add, 100, true, 150},
        {"subtract below zero", 50, Sub, 200, true, -150},
        {"check-and-subtract one short", 99, CheckAndSub, 100, false, 99},
        {"check-and-subtract exactly", 100, CheckAndSub, 100, true, 0},
        {"check-and-subtract from a negative balance", -10, CheckAndSub, 0, false, -10},
        {"add past the largest balance", INT_MAX - 5, Add, 100, true, INT_MAX},
        {"subtract past the smallest balance", INT_MIN + 5, Sub, 100, true, INT_MIN},
        {"check-and-subtract a negative price", INT_MAX, CheckAndSub, -1, true, INT_MAX},
    };
    GameDataHandler& data = Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing straight to the store leaves CurrentCash out of date, so an operation that
        // started from the field would give a wrong result.
        store->SetInt("Cash_", c.balance);
        bool accepted = true;
        switch (c.op) {
            case Add:
                data.AddCashValue(c.amount);
                break;
            case Sub:
                data.SubCashValue(c.amount);
                break;
            case CheckAndSub:
                accepted = data.CheckAndSubCashValue(c.amount);
                break;
        }
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(store->GetInt("Cash_"), c.after);
        // After a refusal just the stored balance is checked; the test makes no promise about
        // CurrentCash then.
        if (c.accepted) {
            EXPECT_EQ(data.CurrentCash, c.after);
        }
        EXPECT_EQ(data.GetCashValue(), c.after);
    }
}

TEST_F(GameDataHandlerTest, FormattedCurrencyAmount) {
    struct Case {
        int cash;
        const char* shown;
    };
    // Amounts from 1000 up are divided by the unit and shown with at most one decimal, and a zero
    // decimal is dropped: 1500 gives 1.5K but 2000000 gives 2M. Negative amounts are never
    // shortened.
    const Case cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1K"},
        {1500, "1.5K"},    {1050, "1.1K"},  // 1.05 as a float is 1.0499999..., but its seven digits round up
        {1250, "1.3K"},                     // half away from zero
        {999999, "1000K"},                  // one division leaves just below 1000, which then shows rounded up
        {2000000, "2M"},   {1949999, "1.9M"},    {INT_MAX, "2.1B"},
        {-2500, "-2500"},  {-999999, "-999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameDataHandler::FormatCurrencyAmount(c.cash, "."), c.shown) << c.cash;
    EXPECT_EQ(GameDataHandler::FormatCurrencyAmount(1500, ","), "1,5K");
    EXPECT_EQ(GameDataHandler::FormatCurrencyAmount(2000, ","), "2K");

    GameDataHandler& data = Launch();
    store->SetInt("Cash_", 2500);
    // The expected text is built with the user's own separator, so the test passes under any
    // regional setting.
    EXPECT_EQ(data.GetFormattedCurrencyAmount(), "2" + GameDataHandler::UserDecimalSeparator() + "5K");
    // Formatting also refreshes the field, which held the 300 from the launch until now.
    EXPECT_EQ(data.CurrentCash, 2500);
}

TEST_F(GameDataHandlerTest, ExitGameQuitsTheApplication) {
    // Quitting just sets a request on the engine, so the test process goes on and can read it.
    Launch().ExitGame();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
