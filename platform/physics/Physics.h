#pragma once
// Physics queries and settings of the running engine's physics world.
//
// Layers are GameObject layers (0..31); a layer mask has bit n set for layer n. Queries include trigger
// volumes and skip disabled colliders and inactive objects. The world steps once per fixed step of the
// engine, after FixedUpdate, and then delivers trigger-entry events.

#include <vector>

#include <glm/glm.hpp>

class Collider;

namespace Physics {
constexpr unsigned AllLayers = 0xffffffffu;
inline unsigned LayerMask(int layer) { return 1u << layer; }

// Every collider overlapping the sphere (exact shapes, touching counts), in the order the colliders entered
// the world. Queries see colliders created or enabled earlier in the same frame; moved ones are seen where
// the last physics step put them.
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask = AllLayers);
// The same into `results` (emptied first), for callers that ask every frame and keep the vector.
void OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask, std::vector<Collider*>& results);
// Whether any collider overlaps the sphere.
bool CheckSphere(const glm::vec3& center, float radius, unsigned layerMask = AllLayers);

void SetGravity(const glm::vec3& g);  // default (0, -9.81, 0)
glm::vec3 gravity();
// Whether colliders on layers a and b collide (and trigger); every pair does by default.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
}  // namespace Physics
