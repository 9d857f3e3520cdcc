/*
 * Checks the row of upgrade buttons against the player's cash, the stored levels and the tutorial
 * flag. Each test prepares the player data, and where needed the store, before it calls Row,
 * because set-up reads both when the row wakes. A purchase then goes through a button's click
 * event or through the video path, which remembers the pressed button first and raises its level
 * in a separate step. Results are read from the store, the buttons' visibility and the coin pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/RewardClaimAnimation.h"
#include "essentials/VibrationManager.h"
#include "game/ui/UpgradeManager.h"
#include "platform/haptics/Haptics.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// A row of three upgrades priced 300, 500 and 800, wired the way the menu scene wires it. There is no ads
// facade: a video button's press shows nothing and grants nothing until a test runs the reward.
class UpgradeManagerTest : public ScreensFixture {
protected:
    // Wires the row while it is inactive, then activates it and steps one frame, so on return
    // set-up has run and each button already shows cash or video.
    UpgradeManager& Row() {
        GameObject& row = GameObject::Create("Upgrades");
        row.SetActive(false);
        auto& upgrades = row.AddComponent<UpgradeManager>();
        upgrades.UpgradeCoinIconPos = GameObject::Create("CashCoin").transform();
        upgrades.UpgradeCoinIconPos->SetPosition({900, 1800, 0});
        // Ascending prices let one amount of cash split the row: 500 covers the first two and not
        // the third.
        const int prices[] = {300, 500, 800};
        for (int i = 0; i < 3; ++i) {
            GameObject& card = GameObject::Create("Upgrade" + std::to_string(i + 1), &row.transform());
            card.transform().SetPosition({200.0f + 300 * static_cast<float>(i), 300, 0});
            UpgradeBtnInfo info;
            info.UpgradeCoinValue = prices[i];
            // Storage keys count from 1 while button indices count from 0, so button 1 is stored
            // as @_Upgrade2. Level does the same conversion.
            info.UpgradeBtnString = "@_Upgrade" + std::to_string(i + 1);
            info.CoinIconPos = card.transform();
            info.ShowUpgradeCoinsValue = GameObject::Create("Price", &card.transform()).AddComponent<Text>();
            info.LevelText = GameObject::Create("Level", &card.transform()).AddComponent<Text>();
            info.CashBtn = GameObject::Create("Cash", &card.transform()).AddComponent<::Button>();
            info.RewardBtn = GameObject::Create("Video", &card.transform()).AddComponent<::Button>();
            info.LeveledUpObject = GameObject::Create("LeveledUp", &card.transform());
            info.LeveledUpObject->SetActive(false);
            for (int p = 0; p < 3; ++p)
                info.AllShowingImages.push_back(
                    GameObject::Create("Picture" + std::to_string(p), &card.transform()).AddComponent<Image>());
            upgrades.UpgradeBtns.push_back(std::move(info));
        }
        GameObject& hint = GameObject::Create("Hint", &row.transform());
        hint.SetActive(false);
        upgrades.TutorialBaseObjects.push_back(hint);
        row.SetActive(true);
        engine.Step(kFrame);
        return upgrades;
    }
    static bool ShowsCash(const UpgradeBtnInfo& b) { return b.CashBtn->gameObject().activeSelf(); }
    static bool ShowsVideo(const UpgradeBtnInfo& b) { return b.RewardBtn->gameObject().activeSelf(); }
    // −99 stands for a missing key. It has to differ from −1, the value the row itself counts from
    // when a key is absent.
    int Level(int button) { return store->GetInt("@_Upgrade" + std::to_string(button + 1), -99); }
    // Gives the first visible picture, or −1 when none is shown; it does not notice a second one.
    static int ShownPicture(const UpgradeBtnInfo& b) {
        for (size_t i = 0; i < b.AllShowingImages.size(); ++i)
            if (b.AllShowingImages[i]->gameObject().activeSelf()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(UpgradeManagerTest, FirstSetUpStoresLevelOneAndEachButtonOffersWhatThePlayerCanPay) {
    Data(1, 500);
    UpgradeManager& row = Row();
    // This marker records that the starting levels have been written, so a later launch does not
    // reset them.
    EXPECT_EQ(store->GetInt("@_UpgradeIni", -1), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Level(i), 1);
    // 500 in hand: the first price is covered, the second exactly, the third is out of reach.
    EXPECT_TRUE(ShowsCash(row.UpgradeBtns[0]));
    // 500 against a price of 500: having exactly the price is enough.
    EXPECT_TRUE(ShowsCash(row.UpgradeBtns[1]));
    EXPECT_FALSE(ShowsVideo(row.UpgradeBtns[1]));
    EXPECT_FALSE(ShowsCash(row.UpgradeBtns[2]));
    EXPECT_TRUE(ShowsVideo(row.UpgradeBtns[2]));
    EXPECT_EQ(row.UpgradeBtns[2].ShowUpgradeCoinsValue->text, "800");
    // Row never fills in Id, so the 1 shows that set-up numbered the buttons from 0.
    EXPECT_EQ(row.UpgradeBtns[1].Id, 1);
    // Before the tutorial is done, the first picture shows.
    for (const auto& b : row.UpgradeBtns) EXPECT_EQ(ShownPicture(b), 0);

    // With one less than a price, that button offers the video.
    GameDataHandler::instance->SubCashValue(1);
    // The cash changed without going through the row, which catches up on this frame: 499 is below
    // 500, so the button turns to its video.
    engine.Step(kFrame);
    EXPECT_FALSE(ShowsCash(row.UpgradeBtns[1]));
    EXPECT_TRUE(ShowsVideo(row.UpgradeBtns[1]));
}

TEST_F(UpgradeManagerTest, BuyingWithCashPaysRaisesTheLevelAndFliesCoinsFromTheCounter) {
    GameDataHandler& data = Data(1, 700);
    UIManager& ui = *BuildScreens().ui;
    RewardClaimAnimation& coins = Coins(15);
    // The purchase's pulse goes through this component, so it has to exist before the press.
    GameObject::Create("Vibration").AddComponent<VibrationManager>();
    UpgradeManager& row = Row();

    // Costs 500 of the 700, leaving 200. The checks that follow run without a step, so payment,
    // label, level and button states must all change within the click.
    row.UpgradeBtns[1].CashBtn->onClick.Invoke();
    // Asserted first because the next line dereferences it.
    ASSERT_TRUE(Haptics::current().last());
    EXPECT_EQ(Haptics::current().last()->type, HapticFeedback::Failure) << "the purchase's pulse";
    EXPECT_EQ(data.GetCashValue(), 200);
    EXPECT_EQ(row.CurrentUpgradeCoinValue, 200);
    EXPECT_EQ(ui.currencyText->text, "200");
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(row.SelectedUpgradeBtnIndex, 1);
    EXPECT_TRUE(row.UpgradeBtns[1].LeveledUpObject->activeSelf());
    EXPECT_EQ(store->GetInt(UpgradeManager::UpgradeTutorialKey), 1);
    // Cash now below the first price: that button switches to its video at once.
    EXPECT_FALSE(ShowsCash(row.UpgradeBtns[0]));
    EXPECT_TRUE(ShowsVideo(row.UpgradeBtns[0]));
    // Coins 5 to 9 of the pool start at the cash counter and land on the button.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(coins.burstIcons[static_cast<size_t>(i)]->gameObject().activeSelf(), i >= 5 && i < 10) << i;
    EXPECT_EQ(coins.burst->position(), glm::vec3(900, 1800, 0));

    // A press that still reaches a cash button the player cannot afford buys nothing.
    row.UpgradeBtns[0].CashBtn->onClick.Invoke();
    EXPECT_EQ(data.GetCashValue(), 200);
    EXPECT_EQ(Level(0), 1);
}

TEST_F(UpgradeManagerTest, AVideoGivesTheLevelWithoutCashOnlyWhenItRewards) {
    GameDataHandler& data = Data(1, 100);
    UpgradeManager& row = Row();
    // Pressing just selects button 2 and asks for a video; the level and the tutorial flag stay as
    // they were.
    row.UpgradeBtns[2].RewardBtn->onClick.Invoke();
    EXPECT_EQ(row.SelectedUpgradeBtnIndex, 2);
    EXPECT_EQ(Level(2), 1);
    EXPECT_EQ(store->GetInt(UpgradeManager::UpgradeTutorialKey), 0);

    // Takes no argument and works on the index stored by the press, so a press has to come first.
    row.OnClickRewardBtn_Process();  // the video's reward
    EXPECT_EQ(Level(2), 2);
    EXPECT_EQ(data.GetCashValue(), 100);
    EXPECT_EQ(row.CurrentUpgradeCoinValue, 100);
    EXPECT_TRUE(row.UpgradeBtns[2].LeveledUpObject->activeSelf());
    EXPECT_EQ(store->GetInt(UpgradeManager::UpgradeTutorialKey), 1);
}

TEST_F(UpgradeManagerTest, TheTutorialShowsOnLevelFourWithAHundredCashUntilTheFirstPurchase) {
    struct Case {
        int level, cash, tutorialDone;
        bool shown;
    };
    // The first two cases sit on either side of the 100 cash limit. The third has plenty of cash
    // on the wrong level, and the last is held back by the finished tutorial alone. The display
    // level is 1 throughout, so it is the current level that counts.
    for (const Case& c :
         {Case{4, 99, 0, false}, Case{4, 100, 0, true}, Case{3, 1000, 0, false}, Case{4, 1000, 1, false}}) {
        if (GameDataHandler::instance) GameObject::Destroy(GameDataHandler::instance->gameObject());
        if (UpgradeManager::instance) GameObject::Destroy(UpgradeManager::instance->gameObject());
        engine.Step(kFrame);
        // The starting cash is written on a first launch, so each case needs an empty store for
        // its own amount to take hold.
        store = PreferenceStore::InMemory();
        // This takes a bare pointer, so it has to be renewed whenever the store is replaced, and
        // before anything reads the current store.
        PreferenceStore::SetCurrent(store.get());
        // Written before Row, since the row decides on the tutorial while setting up.
        store->SetInt(UpgradeManager::UpgradeTutorialKey, c.tutorialDone);
        Data(1, c.cash, c.level);
        UpgradeManager& row = Row();
        EXPECT_EQ(row.IsInTutorialMode, c.shown) << c.level << " " << c.cash;
        EXPECT_EQ(row.TutorialBaseObjects[0]->activeSelf(), c.shown) << c.level << " " << c.cash;
        if (c.shown) {
            // Selects the button that the next call upgrades.
            row.OnClickRewardBtn(0);
            row.OnClickRewardBtn_Process();  // a purchase of any kind ends it
            EXPECT_FALSE(row.TutorialBaseObjects[0]->activeSelf());
        }
    }
}

TEST_F(UpgradeManagerTest, AKeyMissingAfterSetUpCountsFromMinusOne) {
    Data(1, 1000);
    // Set-up looks finished, so the row writes no starting levels: the stored 4 survives and the
    // second key stays missing.
    store->SetInt("@_UpgradeIni", 1);
    store->SetInt("@_Upgrade1", 4);
    UpgradeManager& row = Row();
    EXPECT_EQ(Level(0), 4) << "set-up is done once";
    EXPECT_EQ(Level(1), -99);
    row.UpgradeBtns[1].CashBtn->onClick.Invoke();
    // A missing level is read as −1, and the purchase raises it by one to 0, not to 2.
    EXPECT_EQ(Level(1), 0);
    // Once the tutorial is over the pictures are drawn at random.
    std::vector<int> seen(3, 0);
    // The purchase above ended the tutorial, which unlocks the random choice. If the three
    // pictures are equally likely, the chance that 60 draws miss one is about 3 × (2/3)^60, far
    // below one in a billion.
    for (int i = 0; i < 60; ++i) {
        row.UpgradeBtns[0].SetupShowCaseImages();
        ++seen[static_cast<size_t>(ShownPicture(row.UpgradeBtns[0]))];
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

}  // namespace
