#pragma once
// SaveNotice: tells the player when progress cannot be saved. Once per spell of failing saves it writes
// one line to stderr and, in the window, shows a short message at the top of the screen for a few
// seconds; when a save succeeds again it says so on stderr. The game plays on in memory meanwhile, and
// the store tries again at every save.

#include <string>

#include "platform/engine/Object.h"

class Engine;
class GameObject;
class Text;

class SaveNotice {
public:
    SaveNotice(Engine& engine, bool onScreen) : engine_(engine), onScreen_(onScreen) {}
    // Looks at the current store after a frame.
    void AfterFrame();

    // The player's message for a save problem such as "the disk is full".
    static std::string Message(const std::string& problem);

    static constexpr double kShownSeconds = 6;

private:
    void Show(const std::string& text);

    Engine& engine_;
    bool onScreen_;
    bool told_ = false;
    double hideAt_ = 0;
    Ref<GameObject> banner_;
    Ref<Text> label_;
};
