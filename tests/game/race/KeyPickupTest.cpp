/*
 * Picks a key twice: the first pick sets isPicked, disables the collider and hides the model, and
 * the second must change nothing even though both were turned back on in between.
 */
#include <gtest/gtest.h>

#include "game/race/KeyPickup.h"
#include "platform/engine/Engine.h"

namespace {

TEST(KeyPickupTest, PickingTwiceHasTheEffectOfPickingOnce) {
    Engine engine;
    GameObject& object = GameObject::Create("Key");
    auto& key = object.AddComponent<KeyPickup>();
    key.gfx = GameObject::Create("Gfx", &object.transform());
    auto& volume = object.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    key.m_collider = volume;

    key.Pick();
    EXPECT_TRUE(key.isPicked);
    EXPECT_FALSE(volume.enabled());
    EXPECT_FALSE(key.gfx->activeSelf());

    // Whatever shows the key again, a second pick leaves it alone.
    volume.SetEnabled(true);
    key.gfx->SetActive(true);
    key.Pick();
    // Both would be off again had the second pick run in full.
    EXPECT_TRUE(volume.enabled());
    EXPECT_TRUE(key.gfx->activeSelf());
}

}  // namespace
