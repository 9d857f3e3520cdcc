/*
 * Drives the camera through a small state machine run late in each frame. Start saves the authored
 * pose as the glide's destination before the menu pose overwrites it. Done is final.
 */
#include "scenes/MenuFraming.h"

#include <algorithm>

#include "game/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void MenuFraming::Start() {
    racePosition_ = transform().localPosition();
    raceRotation_ = transform().localRotation();
    LateUpdate();
}

void MenuFraming::LateUpdate() {
    if (state_ == State::Done) return;
    Transform& t = transform();
    auto ui = UIManager::Instance;
    // Without a UI, only the initial Menu state counts as menu shown; a glide already under way
    // carries on.
    const bool menuShown = ui ? ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy() : state_ == State::Menu;
    if (menuShown) {
        state_ = State::Menu;
        // A menu that returns during the glide restarts it from zero.
        glided_ = 0;
        t.SetLocalPosition(menuPosition);
        t.SetLocalEulerAngles(menuEuler);
        return;
    }
    state_ = State::Gliding;
    glided_ += Time::deltaTime();
    const float k = std::clamp(glided_ / std::max(glideSeconds, 1e-3f), 0.0f, 1.0f);
    // Smoothstep starts and ends the glide at zero speed: k = 0.25 gives about 0.16, and k = 0.5
    // gives 0.5.
    const float ease = k * k * (3 - 2 * k);
    t.SetLocalPosition(glm::mix(menuPosition, racePosition_, ease));
    t.SetLocalRotation(glm::slerp(Transform::QuatFromEuler(menuEuler), raceRotation_, ease));
    if (k >= 1) {
        t.SetLocalRotation(raceRotation_);
        state_ = State::Done;
    }
}
