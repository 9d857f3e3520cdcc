/*
 * Each physics step rebuilds the movement flags from the ground probe, the reported ground type
 * and the current form, then turns them into a velocity for the rigid body. The order in
 * FixedUpdate matters: UpdateMovementState reads the fresh grounded flag, and SetVelocity reads
 * the flags that it sets. The velocity field carries over between steps, so vertical speed can
 * build up or fade. The boost trail is oriented from the same flags and velocity.
 */
#include "game/race/Runner.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"

void Runner::FixedUpdate() {
    // Without a form there is nothing to move at; the racer waits as if told to hold still.
    RunnerVehicleData* form = currentAnimal.get();
    // Holding still zeroes the body alone. The velocity field and the state flags keep their last
    // values, so movement resumes from the old vertical speed.
    if (!canMove || !form || !form->DataToUse) {
        runnerMover->SetVelocity(glm::vec3(0));
        return;
    }
    // Each case in UpdateMovementState assigns just the flags its form uses, so a flag not cleared
    // here would outlive a form change, such as gliding after leaving Batman.
    grounded = flying = falling = gliding = swimming = climbing = false;
    grounded = Physics::CheckSphere(groundCheck->position(), groundCheckDistance, groundCheckLayers);
    UpdateMovementState(*form);
    SetVelocity();
    runnerMover->SetVelocity(velocity);
}

void Runner::UpdateMovementState(RunnerVehicleData& form) {
    // Each form raises exactly one movement flag on its controller; the states are exclusive.
    const RunnerGroundType ground = currentGroundType;
    const bool overRoad = ground == RunnerGroundType::Road;
    std::string_view raised = "Run";
    switch (form.DataToUse->TypeIs) {
        case RunnerVehicleType::Batman:
            swimming = ground == RunnerGroundType::Water;
            gliding = overRoad && !grounded;
            if (gliding) raised = "Fly";
            if (swimming) raised = "Swim";
            break;
        case RunnerVehicleType::Shazam:
            // Water raises no flag for this form, so it crosses with the "Run" animation and the
            // ordinary forward branch of SetVelocity.
            flying = ground == RunnerGroundType::RockClimbWall || ground == RunnerGroundType::WoodBlocksToBreak ||
                     ground == RunnerGroundType::HeliBridge || ground == RunnerGroundType::LogToGoUnder;
            if (flying) raised = "Fly";
            break;
        case RunnerVehicleType::Spiderman:
            swimming = ground == RunnerGroundType::Water;
            climbing = ground == RunnerGroundType::RockClimbWall;
            falling = overRoad && !grounded;
            if (falling) raised = "Fly";
            if (climbing) raised = "Climb";
            if (swimming) raised = "Swim";
            break;
        default:
            swimming = ground == RunnerGroundType::Water;
            falling = overRoad && !grounded;
            if (falling) raised = "Fly";
            if (swimming) raised = "Swim";
            break;
    }
    form.SetMovement(raised);
}

void Runner::SetVelocity() {
    RunnerVehicleData* form = currentAnimal.get();
    if (!form || !form->DataToUse) return;
    const RunnerVehicleDataScriptable& data = *form->DataToUse;
    glm::vec3 v = velocity;
    // A climb or flight is purely vertical, with forward speed held at zero until the ground type
    // changes.
    if (flying) {
        v.y = boosterEnabled ? boosterSpeedY : data.MoveSpeed.HeliBridge;
        v.z = 0;
    } else if (climbing) {
        v.y = boosterEnabled ? boosterSpeedY : data.MoveSpeed.RockClimbWall;
        v.z = 0;
    } else if (gliding && !grounded) {
        v.y = -data.DropFallSpeed;
        v.z = boosterEnabled ? boosterSpeedZ : data.MoveSpeed.Glider;
    } else {
        // Running, swimming or falling: what is left of a climb or flight halves each step while the
        // fall rate pulls it down, so the racer arcs over the top.
        if (v.y > 0) v.y *= 0.5f;
        const float dt = Time::fixedDeltaTime();
        v.y -= data.DropFallSpeed * dt * dt;
        if (boosterEnabled)
            v.z = data.TypeIs == RunnerVehicleType::Flash ? FlashBoosterSpeedZ : boosterSpeedZ;
        else
            v.z = data.MoveSpeed.ForwardSpeed(currentGroundType);
    }
    // The fall rate is subtracted on the ground too, so without this limit a long run would store
    // up a large downward speed and drop hard at the next edge. A y of -2.5 becomes -2, while
    // upward speed passes unchanged.
    if (grounded) v.y = std::max(v.y, -MaxGroundedFallSpeed);
    velocity = v;
}

std::pair<glm::vec3, glm::quat> Runner::GetBoosterTrailOrientation() const {
    const glm::vec3 localPosition = swimming ? glm::vec3(0) : glm::vec3(0, 0.2f, 0);
    glm::vec3 direction(0);
    // Ground contact is tested first, so a racer at the foot of a wall keeps its trail pointing
    // forward even while climbing or flying is set.
    if (grounded) {
        direction = transform().forward();
    } else if (climbing || flying) {
        // The length test on the velocity below keeps a vector near zero out of normalize, which
        // would divide by its length.
        direction = transform().up();
    } else if (glm::length(velocity) > 1e-5f) {
        direction = glm::normalize(velocity);
    }
    return {localPosition, Transform::LookRotation(direction, glm::vec3(0, 1, 0))};
}
