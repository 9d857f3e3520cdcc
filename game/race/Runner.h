#pragma once
// Runner: the physics mover of one racer. Its controller (the player's race controller or an AI brain)
// tells it the current form, the ground under it and whether the speed boost is on; each physics step
// it works out the movement state, raises the matching animation flag on the current form, computes a
// velocity and hands it to the racer's rigid body. Racers move only along +Z and up or down.

#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/race/RunnerGroundType.h"
#include "game/race/RunnerVehicleData.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

class Runner : public Behaviour {
public:
    Ref<Rigidbody> runnerMover;
    Ref<Transform> groundCheck;
    AuthoredReferences Authored() const override {
        return {{"runnerMover", runnerMover}, {"groundCheck", groundCheck}};
    }
    unsigned groundCheckLayers = 0;
    float groundCheckDistance = 0.1f;
    float boosterSpeedZ = 4;
    float boosterSpeedY = 2;
    bool canMove = false;
    glm::vec3 velocity{0};  // x stays 0; y carries the vertical speed from step to step
    Ref<RunnerVehicleData> currentAnimal;
    RunnerGroundType currentGroundType = RunnerGroundType::Road;
    bool boosterEnabled = false;
    // The movement state of the last step, recomputed every step the racer may move.
    bool grounded = false;
    bool flying = false;
    bool falling = false;
    bool gliding = false;
    bool swimming = false;
    bool climbing = false;

    // The forward speed of the flash form while the boost is on, whatever boosterSpeedZ says.
    static constexpr float FlashBoosterSpeedZ = 3.5f;
    // A grounded racer never sinks faster than this.
    static constexpr float MaxGroundedFallSpeed = 2;

    // Computes `velocity` from the state flags; the movement step calls it.
    void SetVelocity();
    // Where the boost trail goes: its local position and the rotation toward the racer's motion.
    std::pair<glm::vec3, glm::quat> GetBoosterTrailOrientation() const;
    void SetSpeedBoost(bool active) { boosterEnabled = active; }

protected:
    void FixedUpdate() override;

private:
    void UpdateMovementState(RunnerVehicleData& form);
};
