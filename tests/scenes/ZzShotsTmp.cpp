/*
 * Plays one level from the splash screen to the loading of the next and saves a numbered
 * screenshot at each stage. The steps depend on each other: every press needs the screen that the
 * wait before it brings up. If the hidden window cannot be opened, the test is skipped.
 */
#include <gtest/gtest.h>
#include "platform/render/Window.h"
#include "tests/scenes/GameFixture.h"
namespace {
class ZzShots : public GameFixture {};
TEST_F(ZzShots, Shots) {
    WindowOptions o; o.width = 540; o.height = 960; o.hidden = true; o.resizable = false; o.videoDriver = "offscreen";
    std::unique_ptr<Window> w;
    try { w = std::make_unique<Window>(engine, o); } catch (const WindowError& e) { GTEST_SKIP() << e.what(); }
    const LevelContent content = SmallLevels();
    // Stored before the scenes are registered and loaded. LVL picks the level, 2 if it is not set.
    store->SetInt(GameDataHandler::ini_system_values, 1);
    store->SetInt(GameDataHandler::LevelNumber, std::getenv("LVL") ? atoi(std::getenv("LVL")) : 2);
    store->SetInt("DisplayLevelNumber", 3);
    RegisterGameScenes(engine, content);
    engine.LoadScene(0);
    engine.RunFrames(20, kFrame);
    w->SaveScreenshot("/tmp/shots/0splash.png");
    // Waits for the race scene; the manager fetched further down exists only once it is up.
    ASSERT_TRUE(RaceSetUp(nullptr, 30));
    engine.RunFrames(5, kFrame);
    w->SaveScreenshot("/tmp/shots/1menu.png");
    Press("UI Canvas/MainMenu/PlayButton");
    engine.RunFor(0.2, kFrame);
    w->SaveScreenshot("/tmp/shots/2play.png");
    engine.RunFor(2.5, kFrame);
    w->SaveScreenshot("/tmp/shots/3race.png");
    auto& race = *RunnerControllerManager::Instance;
    for (int i = 0; i < 4 && i < (int)race.LevelRunnerAnimalType.size(); ++i) {}
    Press(FormButton(0));
    engine.RunFor(1.0, kFrame);
    w->SaveScreenshot("/tmp/shots/4race.png");
    // Stops after 60 s at the latest, and the screenshots go on either way.
    engine.RunUntil([&]{ return race.isRaceOver; }, 60, kFrame);
    engine.RunFor(0.5, kFrame);
    w->SaveScreenshot("/tmp/shots/5finish.png");
    // The two shots of the fill screen are 3 s apart, to catch it at different stages.
    engine.RunFor(3, kFrame);
    w->SaveScreenshot("/tmp/shots/6fill.png");
    engine.RunFor(3, kFrame);
    w->SaveScreenshot("/tmp/shots/7fill.png");
    Press("UI Canvas/FillScreen/Card/ContinueButton");
    engine.RunFor(0.5, kFrame);
    w->SaveScreenshot("/tmp/shots/8complete.png");
    Press("UI Canvas/LevelComplete/Card/NoThanksButton");
    engine.RunFor(1.5, kFrame);
    w->SaveScreenshot("/tmp/shots/9loading.png");
}
}
