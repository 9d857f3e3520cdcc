#include "game/flow/GameDataHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Queries.h"
#include "platform/engine/Random.h"
#include "platform/store/PreferenceStore.h"

Ref<GameDataHandler> GameDataHandler::instance;
int GameDataHandler::CurrentRandomLevel = -1;

namespace {
using D = GameDataHandler;
const Queries::Registration readers{
    {"level", Queries::Of(D::instance, "player data", [](D& d) { return d.GetCurrentLevel(); })},
    {"display-level", Queries::Of(D::instance, "player data", [](D& d) { return d.DisplayLevelNumber(); })},
    {"cash", Queries::Of(D::instance, "player data", [](D& d) { return d.GetCashValue(); })},
};
}  // namespace

namespace {

constexpr const char* kDisplayLevelNumber = "DisplayLevelNumber";

PreferenceStore& Store() { return PreferenceStore::current(); }

// Cash sums are taken in 64 bits and held at the ends of the stored 32-bit range, so a huge reward or
// price can never wrap a balance round to the other sign.
int ClampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void GameDataHandler::Awake() {
    if (!instance) instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void GameDataHandler::Start() {
    PreferenceStore& store = Store();
    if (store.GetInt(ini_system_values, 0) != 0) {
        // A stored level the game has no track for (below 1, absent, of another type) reads as the
        // nearest one it has; above the authored levels it stays in the post-game phase.
        CurrentLevelNumber = std::clamp(store.GetInt(LevelNumber), 1, TOTAL_LEVELS + 1);
    } else {
        StoreFirstLaunch(store, StartingCash);
        GetCashValue();
        CurrentLevelNumber = 1;
    }
    CurrentCash = store.GetInt(CashValue, 0);
}

void GameDataHandler::StoreFirstLaunch(PreferenceStore& store, int startingCash) {
    auto batch = store.Begin();
    store.SetInt(ini_system_values, 1);
    store.SetInt(CashValue, startingCash);
    store.SetInt(LevelNumber, 1);
    batch.Commit();
}

// The count starts at 1: a stored value below that reads as 1.
int GameDataHandler::DisplayLevelNumber() const { return std::max(1, Store().GetInt(kDisplayLevelNumber, 1)); }

void GameDataHandler::SetDisplayLevelNumber(int value) { Store().SetInt(kDisplayLevelNumber, value); }

bool GameDataHandler::RandomLevels() const { return CurrentLevelNumber >= TOTAL_LEVELS + 1; }

int GameDataHandler::GetCurrentLevel() {
    if (CurrentLevelNumber < TOTAL_LEVELS + 1) return CurrentLevelNumber;
    if (CurrentRandomLevel == -1) CurrentRandomLevel = Random::current().Range(3, TOTAL_LEVELS + 1);
    return CurrentRandomLevel;
}

int GameDataHandler::LevelIfChosen() const {
    return CurrentLevelNumber < TOTAL_LEVELS + 1 ? CurrentLevelNumber : CurrentRandomLevel;
}

void GameDataHandler::SetCurrentLevel(int levelIndex) {
    CurrentLevelNumber = levelIndex;
    Store().SetInt(LevelNumber, levelIndex);
}

void GameDataHandler::GotoNextLevel() {
    SetDisplayLevelNumber(ClampToInt(int64_t{DisplayLevelNumber()} + 1));
    if (CurrentLevelNumber < TOTAL_LEVELS + 1)
        SetCurrentLevel(CurrentLevelNumber + 1);
    else
        CurrentRandomLevel = -1;
}

int GameDataHandler::GetCashValue() {
    CurrentCash = Store().GetInt(CashValue, 0);
    return CurrentCash;
}

void GameDataHandler::AddCashValue(int CashValueX) {
    Store().SetInt(CashValue, ClampToInt(int64_t{Store().GetInt(CashValue, 0)} + CashValueX));
    GetCashValue();
}

void GameDataHandler::SubCashValue(int CashValueX) {
    Store().SetInt(CashValue, ClampToInt(int64_t{Store().GetInt(CashValue, 0)} - CashValueX));
    GetCashValue();
}

bool GameDataHandler::CheckAndSubCashValue(int CashValueX) {
    if (int64_t{Store().GetInt(CashValue, 0)} - CashValueX < 0) return false;
    SubCashValue(CashValueX);
    return true;
}

std::string GameDataHandler::GetFormattedCurrencyAmount() {
    return FormatCurrencyAmount(GetCashValue(), UserDecimalSeparator());
}

std::string GameDataHandler::FormatCurrencyAmount(int cash, const std::string& decimalSeparator) {
    static const char* const suffixes[] = {"", "K", "M", "B"};
    float x = static_cast<float>(cash);
    int i = 0;
    if (cash >= 1000) {
        do {
            ++i;
            x /= 1000;
        } while (!(x < 1000 || i == 3));
    }

    // A float carries 7 significant decimal digits: take those (correctly rounded), then round that
    // decimal number to one decimal place, half away from zero. Working in tenths keeps it exact.
    int64_t tenths = 0;
    if (x != 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(x)));
        // buf is "d.dddddde+XX": seven digits and a decimal exponent.
        int64_t digits = 0;
        for (const char* p = buf; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits = digits * 10 + (*p - '0');
        int exponent = std::atoi(std::strchr(buf, 'e') + 1);
        // |x| = digits * 10^(exponent - 6), so |x| in tenths = digits * 10^(exponent - 5).
        int shift = exponent - 5;
        if (shift >= 0) {
            for (int k = 0; k < shift; ++k) digits *= 10;
            tenths = digits;
        } else if (shift > -18) {
            int64_t divisor = 1;
            for (int k = 0; k < -shift; ++k) divisor *= 10;
            tenths = (digits + divisor / 2) / divisor;
        }
    }

    std::string out;
    if (x < 0 && tenths != 0) out += '-';
    out += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        out += decimalSeparator;
        out += static_cast<char>('0' + tenths % 10);
    }
    out += suffixes[i];
    return out;
}

const std::string& GameDataHandler::UserDecimalSeparator() {
    static const std::string separator = [] {
        std::locale user = std::locale::classic();
        try {
            user = std::locale("");
        } catch (const std::runtime_error&) {
            // The environment names a locale that is not installed.
        }
        return std::string(1, std::use_facet<std::numpunct<char>>(user).decimal_point());
    }();
    return separator;
}

void GameDataHandler::ExitGame() { ApplicationQuit(); }
