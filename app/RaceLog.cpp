/*
 * Called once per frame, this notices a new race by a changed handle, times it from the first
 * frame its runner can move, and prints once when it is over.
 */
#include "app/RaceLog.h"

#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"

void RaceLog::AfterFrame(double gameTime) {
    auto race = RunnerControllerManager::Instance;
    auto data = GameDataHandler::instance;
    if (!race || !data) return;
    if (race_ != race) {
        race_ = race;
        reported_ = false;
        start_ = -1;
        // Levels are read when the race is first seen, so a level change by its end does not alter
        // the line.
        level_ = data->GetCurrentLevel();
        displayLevel_ = data->DisplayLevelNumber();
    }
    if (start_ < 0 && race->runner && race->runner->canMove) start_ = gameTime;
    if (!reported_ && race->isRaceOver) {
        reported_ = true;
        ++finished_;
        std::fprintf(out_, "race %d: level %d, display level %d, position %d, earning %d, cash %d, time %.2f s\n",
                     finished_, level_, displayLevel_, race->MyPosition, race->TotalEarning, data->GetCashValue(),
                     start_ < 0 ? 0.0 : gameTime - start_);
        std::fflush(out_);
    }
}
