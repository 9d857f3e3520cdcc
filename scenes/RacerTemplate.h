#pragma once
// RacerTemplate: builds one racer, the player's or an AI racer's (they share the structure):
//
//   <name>            RaceLayers::Racer; Runner, Rigidbody (rotation and X frozen), CapsuleCollider
//     GroundCheck     the runner's ground-check point, at the feet
//     GroundProbe     RunnerGroundTriggerChecker, low and a little ahead of the body
//     <form name>     one per form asset: RunnerVehicleData with its Animator (flags "Run", "Climb",
//                     "Fly", "Swim"; the state "Attack" is played by name); children "RunnerPFX" and
//                     "RunnerSFX" (inactive), "Fish" for every form that swims, "Cape" (SkinnedMesh) for
//                     the glider. Only the _Miles form's object is active.
//
// The racer's root sits at its feet. Build returns the parts so that the caller can add what its kind of
// racer needs (the player's controller or an AI brain, icons, effects) before the racer starts.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/race/Runner.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "game/race/RunnerVehicleData.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ContentLoader.h"

class RacerTemplate {
public:
    static constexpr float BodyRadius = 0.35f;
    static constexpr float BodyHeight = 1.0f;
    static constexpr glm::vec3 GroundCheckPoint{0, 0.05f, 0};
    // Low enough to sit in every patch volume while the racer stands on its floor, and far enough ahead
    // to meet a wall's volume before the body meets the wall, yet still inside it while held there.
    static constexpr glm::vec3 ProbePoint{0, 0.3f, 0.2f};

    struct Parts {
        Ref<GameObject> root;
        Ref<Runner> runner;
        Ref<Rigidbody> body;
        Ref<CapsuleCollider> collider;
        Ref<Transform> groundCheck;
        Ref<RunnerGroundTriggerChecker> probe;
        std::vector<Ref<RunnerVehicleData>> forms;  // in the order of the assets

        // The first form component of that form; empty when the racer has none.
        Ref<RunnerVehicleData> Form(RunnerVehicleType type) const;
    };

    // Builds an active racer with its feet at `position`, one form per asset.
    static Parts Build(const ContentLoader::Forms& forms, const std::string& name = "Racer",
                       const glm::vec3& position = glm::vec3(0), Transform* parent = nullptr);
    // A template that builds the same racer (placed by Template::Instantiate).
    static Template MakeTemplate(const ContentLoader::Forms& forms, const std::string& name = "Racer");
};
