#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

// Headless nothing draws, so nothing reads the list of renderers: levels built and destroyed race after
// race must not leave it growing.
TEST(RenderSystem, RenderersThatComeAndGoWithoutDrawingKeepTheListBounded) {
    Engine engine;
    RenderSystem& system = RenderSystem::current();
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<MeshRenderer>();
    for (int level = 0; level < 200; ++level) {
        std::vector<GameObject*> track;
        for (int i = 0; i < 50; ++i) {
            track.push_back(&GameObject::Create("Patch"));
            track.back()->AddComponent<MeshRenderer>();
        }
        engine.Step();
        for (GameObject* patch : track) GameObject::Destroy(*patch);
        engine.Step();
    }
    EXPECT_LE(system.meshSlots(), 2 * 1 + 64 + 1u);
    ASSERT_EQ(system.meshRenderers().size(), 1u);
    EXPECT_EQ(&system.meshRenderers()[0]->gameObject(), &kept);
}

}  // namespace
