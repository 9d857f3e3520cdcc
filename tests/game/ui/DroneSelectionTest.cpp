/*
 * Checks how the choice of a drone travels between the selection panel, the preference store and
 * the race. Opening a panel reads the stored index and lock states into its rows, pressing a row
 * writes the index back, and the race's SetDrone turns that index into one visible drone object.
 * An index that cannot be honoured falls back to drone 0, the free one. Panels are destroyed and
 * rebuilt within a test to show that the choice lives in the store and not in the panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/DroneSelection.h"
#include "game/ui/UIManager.h"
#include "platform/anim/ClipPlayer.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// A panel of three drones, the first one free, and a race with one drone object per drone. There is no
// ads facade: an unlock button's press grants nothing until a test runs the video's reward.
class DroneSelectionTest : public ScreensFixture {
protected:
    // `ui`, when given, holds the panel from before it wakes, as the UI scene's manager does.
    DroneSelection& Panel(int drones = 3, UIManager* ui = nullptr) {
        GameObject& panel = GameObject::Create("DronePanel");
        // The panel stays inactive while its rows are filled in, so it wakes only when indexes,
        // buttons and texts are all in place. Activating it earlier would let it start on an
        // unfinished list.
        panel.SetActive(false);
        auto& selection = panel.AddComponent<DroneSelection>();
        for (int i = 0; i < drones; ++i) {
            GameObject& row = GameObject::Create("Drone" + std::to_string(i + 1), &panel.transform());
            auto& b = row.AddComponent<DroneSelectionButton>();
            b.index = i;
            // Only row 0 is free, which makes it the drone that every fallback in these tests
            // lands on.
            b.unlockForFree = i == 0;
            b.selectBtn = GameObject::Create("Select", &row.transform()).AddComponent<::Button>();
            b.unlockWithAdBtn = GameObject::Create("Unlock", &row.transform()).AddComponent<::Button>();
            b.selectionText = GameObject::Create("State", &row.transform()).AddComponent<Text>();
            b.titleText = GameObject::Create("Title", &row.transform()).AddComponent<Text>();
            b.unlockPulse = row.AddComponent<ClipPlayer>();
            selection.droneSelectionButtons.push_back(b);
        }
        if (ui) ui->droneSelection = selection;
        panel.SetActive(true);
        // One frame lets the panel start before a test reads its texts and buttons.
        engine.Step(kFrame);
        return selection;
    }
    RunnerControllerManager& RaceWithDrones(int count) {
        RunnerControllerManager& race = Race();
        for (int i = 0; i < count; ++i) {
            GameObject& drone = GameObject::Create("Drone " + std::to_string(i + 1));
            // Drones begin hidden, so any that Shown reports as visible was switched on by
            // SetDrone.
            drone.SetActive(false);
            race.allDrones.push_back(drone);
        }
        race.SetDrone();  // as the race set-up does once the drones are there
        return race;
    }
    // One entry per drone in list order. Comparing the whole vector checks both that the right
    // drone is visible and that no other one is.
    static std::vector<bool> Shown(const RunnerControllerManager& race) {
        std::vector<bool> shown;
        for (const auto& d : race.allDrones) shown.push_back(d->activeSelf());
        return shown;
    }
    static DroneSelectionButton& Button(DroneSelection& s, int i) {
        return *s.droneSelectionButtons[static_cast<size_t>(i)];
    }
};

TEST_F(DroneSelectionTest, AFreshInstallOpensWithTheFirstDroneSelected) {
    Data(5);
    DroneSelection& panel = Panel();
    EXPECT_EQ(Button(panel, 0).titleText->text, "DRONE 1");
    EXPECT_EQ(Button(panel, 2).titleText->text, "DRONE 3");
    EXPECT_EQ(Button(panel, 0).selectionText->text, "SELECTED");
    // A selected row hides its select button, while the rows below keep theirs even though they
    // are still locked.
    EXPECT_FALSE(Button(panel, 0).selectBtn->gameObject().activeSelf());
    EXPECT_FALSE(Button(panel, 0).unlockWithAdBtn->gameObject().activeSelf()) << "the free drone is unlocked";
    for (int i : {1, 2}) {
        EXPECT_EQ(Button(panel, i).selectionText->text, "SELECT");
        EXPECT_TRUE(Button(panel, i).selectBtn->gameObject().activeSelf());
        EXPECT_TRUE(Button(panel, i).unlockWithAdBtn->gameObject().activeSelf());
    }
    EXPECT_EQ(panel.selectedBtn.get(), &Button(panel, 0));
}

TEST_F(DroneSelectionTest, UnlockingByVideoStoresItSelectsItAndShowsItOnTheRacer) {
    Data(5);
    RunnerControllerManager& race = RaceWithDrones(3);
    EXPECT_EQ(Shown(race), std::vector<bool>({true, false, false})) << "drone 0 flies from display level 5";
    DroneSelection& panel = Panel();

    // With no ads facade the press grants nothing, so the drone stays locked and the stored index
    // stays at 0.
    Button(panel, 2).unlockWithAdBtn->onClick.Invoke();
    EXPECT_TRUE(Button(panel, 2).IsLocked());
    EXPECT_EQ(DroneSelection::SelectedDroneIndex(), 0);
    // Its select button cannot take a locked drone either.
    Button(panel, 2).selectBtn->onClick.Invoke();
    EXPECT_EQ(DroneSelection::SelectedDroneIndex(), 0);

    Button(panel, 2).UnlockWithAdBtn_Progress();  // the video's reward
    // A stored 0 means unlocked. The fallback of -1 keeps a key that was never written from
    // passing as one.
    EXPECT_EQ(store->GetInt("IsLocked_Drone2", -1), 0);
    EXPECT_EQ(store->GetInt("SelectedDroneIndex", -1), 2);
    EXPECT_EQ(Button(panel, 0).selectionText->text, "SELECT");
    EXPECT_TRUE(Button(panel, 0).selectBtn->gameObject().activeSelf());
    EXPECT_EQ(Button(panel, 2).selectionText->text, "SELECTED");
    EXPECT_FALSE(Button(panel, 2).unlockWithAdBtn->gameObject().activeSelf());
    EXPECT_EQ(Shown(race), std::vector<bool>({false, false, true}));

    // Back to the free one, by its select button; the choice outlives the panel.
    Button(panel, 0).selectBtn->onClick.Invoke();
    EXPECT_EQ(Shown(race), std::vector<bool>({true, false, false}));
    EXPECT_FALSE(Button(panel, 2).isSelected);
    // Destroying the old panel and running a frame ensures that what the next panel shows was read
    // from the store.
    GameObject::Destroy(panel.gameObject());
    engine.Step(kFrame);
    DroneSelection& again = Panel();
    EXPECT_TRUE(Button(again, 0).isSelected);
    EXPECT_FALSE(Button(again, 2).IsLocked());
}

TEST_F(DroneSelectionTest, TheRaceShowsADroneOnlyFromDisplayLevelFiveAndTheFreeOneForAnIndexPastItsList) {
    struct Case {
        int displayLevel, selected;
        std::vector<bool> shown;
    };
    // The race has two drones. Level 4 is below the threshold, so neither shows; at level 5 index
    // 1 shows the second. Index 2 lies just past the list and -1 before it, and both give the
    // first drone. No panel has been built at this point, so index 1 shows its drone without
    // having been unlocked.
    for (const Case& c : {Case{4, 0, {false, false}}, Case{5, 1, {false, true}}, Case{9, 2, {true, false}},
                          Case{9, -1, {true, false}}}) {
        // Written before the race is first created, because RaceWithDrones already calls SetDrone
        // while building it.
        store->SetInt("SelectedDroneIndex", c.selected);
        // The first pass creates the data handler and the race; later passes reuse both and change
        // only the level and the stored index.
        if (!GameDataHandler::instance) Data(c.displayLevel);
        GameDataHandler::instance->SetDisplayLevelNumber(c.displayLevel);
        RunnerControllerManager& race =
            RunnerControllerManager::Instance ? *RunnerControllerManager::Instance : RaceWithDrones(2);
        race.SetDrone();
        EXPECT_EQ(Shown(race), c.shown) << "display level " << c.displayLevel << ", drone " << c.selected;
    }
    // Without a race the choice is only stored.
    GameObject::Destroy(RunnerControllerManager::Instance->gameObject());
    // The destroyed race gets a frame to go away before the panel is opened without it.
    engine.Step(kFrame);
    DroneSelection& panel = Panel(2);
    // A locked drone cannot be selected, so it is unlocked first. The loop left -1 in the store,
    // so the 1 read at the end comes from the press.
    Button(panel, 1).SetIsLocked(false);
    Button(panel, 1).selectBtn->onClick.Invoke();
    EXPECT_EQ(DroneSelection::SelectedDroneIndex(), 1);
}

TEST_F(DroneSelectionTest, AStoredIndexOfALockedOrMissingDroneReadsAsTheFreeDrone) {
    Data(5);
    // The race and the panel meet through this manager: Panel stores the selection in it, and
    // locks can then count when SetDrone chooses a drone.
    UIManager& ui = *BuildScreens().ui;
    RunnerControllerManager& race = RaceWithDrones(3);
    // Index 2 exists but is locked, 7 is past the three rows, and -3 is negative.
    for (int stored : {2, 7, -3}) {
        store->SetInt("SelectedDroneIndex", stored);
        // A new panel each round, so that every stored value goes through the opening again.
        DroneSelection& panel = Panel(3, &ui);
        race.SetDrone();
        EXPECT_EQ(panel.SelectedDrone(), 0) << stored;
        EXPECT_EQ(Button(panel, 0).selectionText->text, "SELECTED") << stored;
        EXPECT_EQ(panel.selectedBtn.get(), &Button(panel, 0)) << stored;
        EXPECT_EQ(Shown(race), std::vector<bool>({true, false, false})) << stored;
        GameObject::Destroy(panel.gameObject());
        engine.Step(kFrame);
    }
    // Once drone 2 is unlocked, the same stored index stands for it.
    store->SetInt("SelectedDroneIndex", 2);
    // The lock is cleared in the store before the panel is built, so this panel opens with drone 2
    // already unlocked.
    store->SetInt("IsLocked_Drone2", 0);
    DroneSelection& panel = Panel(3, &ui);
    race.SetDrone();
    EXPECT_EQ(Button(panel, 2).selectionText->text, "SELECTED");
    EXPECT_EQ(Shown(race), std::vector<bool>({false, false, true}));
}

}  // namespace
