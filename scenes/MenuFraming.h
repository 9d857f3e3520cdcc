#pragma once
// MenuFraming: the race camera's view while the main menu shows. The race view sits close behind the
// player, which in portrait cuts off the outermost racer and leaves the screen's bottom to the empty
// road behind the start; the menu's view stands farther back and higher, centred on the whole starting
// grid, so every racer is framed above the Play button. Once the menu hides, the camera glides to the
// race view and is left alone from then on (the boost shake and the finish move it as they will). Until
// the UI is loaded the menu view holds, so the first picture is already the menu's.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class MenuFraming : public Behaviour {
public:
    glm::vec3 menuPosition{0};  // the camera's local place and angles under the racer in the menu
    glm::vec3 menuEuler{0};
    float glideSeconds = 0.7f;  // game time from the menu view to the race view

    bool framingMenu() const { return state_ == State::Menu; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    enum class State { Menu, Gliding, Done };
    glm::vec3 racePosition_{0};
    glm::quat raceRotation_{1, 0, 0, 0};
    State state_ = State::Menu;
    float glided_ = 0;
};
