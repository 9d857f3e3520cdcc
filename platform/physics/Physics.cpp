/*
 * Forwards each call to the current physics world, looked up anew every time, so nothing is cached
 * here.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace Physics {
namespace {
PhysicsWorld& World() { return PhysicsWorld::current(); }
}  // namespace

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask) {
    std::vector<Collider*> results;
    World().OverlapSphere(center, radius, layerMask, results);
    return results;
}

void OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask, std::vector<Collider*>& results) {
    World().OverlapSphere(center, radius, layerMask, results);
}

// Once one collider is found the rest go untested, and nothing is sorted, unlike OverlapSphere.
bool CheckSphere(const glm::vec3& center, float radius, unsigned layerMask) {
    return World().CheckSphere(center, radius, layerMask);
}

void SetGravity(const glm::vec3& g) { World().SetGravity(g); }
glm::vec3 gravity() { return World().gravity(); }

// Layers outside 0..31 change nothing; a real change re-adds every body and collider in the world,
// so avoid toggling often.
void IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
}  // namespace Physics
