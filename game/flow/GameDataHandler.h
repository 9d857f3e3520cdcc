#pragma once
// GameDataHandler: the player's progress (level to play, levels played, cash balance), kept in the
// PreferenceStore. Lives on a persistent object of the start-up scene; reached through `instance`.
//
// There are TOTAL_LEVELS authored levels. Once all are done the stored level stays at TOTAL_LEVELS + 1 and
// every race plays a level drawn at random from 3..TOTAL_LEVELS (the first two are the tutorial). The draw
// is kept in memory only: a restart replays it, the next win or a new launch draws again.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/store/PreferenceStore.h"

class GameDataHandler : public Behaviour {
public:
    static Ref<GameDataHandler> instance;
    static inline const std::string ini_system_values = "IniSystemsValues";
    int CurrentLevelNumber = -1;
    static inline const std::string LevelNumber = "_Level";
    static constexpr int TOTAL_LEVELS = 29;
    static int CurrentRandomLevel;
    int StartingCash = 0;  // set by the scene
    int CurrentCash = 0;
    static inline const std::string CashValue = "Cash_";

    // The level count shown to the player; rises by one per finished race, without limit.
    int DisplayLevelNumber() const;
    void SetDisplayLevelNumber(int value);
    // True once every authored level is done.
    bool RandomLevels() const;

    int GetCurrentLevel();
    // GetCurrentLevel without drawing a post-game level: -1 while none is drawn (or none is loaded).
    int LevelIfChosen() const;
    void SetCurrentLevel(int levelIndex);
    void GotoNextLevel();

    int GetCashValue();
    void AddCashValue(int CashValueX);
    // No floor: the balance may go negative.
    void SubCashValue(int CashValueX);
    // Subtracts only when the balance covers it; false (and nothing changed) otherwise.
    bool CheckAndSubCashValue(int CashValueX);

    // The balance in short form: 999, 1K, 1.5K, 2M, ... with the user's decimal separator.
    std::string GetFormattedCurrencyAmount();
    // The same for a given amount and separator. The amount is divided by 1000 (as a 32-bit float) while
    // it is at least 1000, up to "B"; the result shows at most one decimal, rounded half away from zero.
    // What the first launch stores (the marker, the starting balance and level 1), in one durable step.
    static void StoreFirstLaunch(PreferenceStore& store, int startingCash);
    static std::string FormatCurrencyAmount(int cash, const std::string& decimalSeparator);
    // The decimal separator of the user's locale, or "." when the environment's locale is not available.
    static const std::string& UserDecimalSeparator();

    void ExitGame();

protected:
    void Awake() override;
    void Start() override;
};
