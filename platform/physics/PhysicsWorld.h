#pragma once
// PhysicsWorld: the engine service behind Rigidbody, Collider and Physics. Private to platform/physics;
// game code reaches it only through those three headers.
//
// Every enabled collider on an active object is an entry of the world. Solid colliders of a body (its own
// object and children without a body of their own) form that body's shape: the shape itself when the body
// has one collider, a compound otherwise. Every other collider has a collision object of its own: static
// colliders stay where their Transform puts them (moved ones are noticed each step), and trigger colliders
// of a body ride along with it.
//
// Entries join the world lazily: an enabled collider or body is built at the next step or query, so the
// fields set after AddComponent (size, radius, centre) are seen. Leaving is immediate.
//
// Where two static boxes meet flush (a track of ground patches), contacts with the hidden faces and edges at
// the seam are turned into contacts with the open face, so bodies slide across seams without bumps.
//
// One fixed step: build pending entries; notice moved, resized and re-layered colliders and bodies moved
// by game code; follow kinematic bodies; step the world once by the fixed step; write dynamic bodies back
// to their Transforms; send trigger entries. The parts of bodies are looked at every step; a static
// collider only when its Transform tells the world that it (or one above it) moved or its layer changed,
// so a step costs the same however long the track is. A static collider's new size, centre or trigger
// flag is seen with its next move or after Refresh().
//
// Queries find static colliders through a grid of them (StaticGrid) and bodies and their riding triggers
// through the broadphase's tree of moving entries; every candidate is tested against the bounds of its
// broadphase leaf, as a walk of the broadphase would test it, so a query costs the same however long
// the track is and finds what that walk would find.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"
#include "platform/engine/Transform.h"
#include "platform/physics/StaticGrid.h"

class Collider;
class Engine;
class Rigidbody;
struct RigidbodyBody;

// What a Bullet collision object points back to.
struct PhysicsEntry {
    enum class Kind { Collider, Body };
    explicit PhysicsEntry(Kind k) : kind(k) {}
    Kind kind;
    int layer = 0;         // layer of the entry's object, as last seen
    bool trigger = false;  // a trigger collider (never a body)
    bool dynamic = false;  // a dynamic body
};

// The size-defining values of a collider as last built; a change rebuilds its shape.
struct ColliderGeometry {
    int type = 0;  // 0 box, 1 sphere, 2 capsule
    glm::vec3 dims{0};
    int direction = 1;
    glm::vec3 center{0};
    glm::vec3 scale{1};
    bool trigger = false;
    bool operator==(const ColliderGeometry&) const = default;
};

struct ColliderShape : PhysicsEntry {
    ColliderShape() : PhysicsEntry(Kind::Collider) {}
    Collider* collider = nullptr;
    int type = 0;      // 0 box, 1 sphere, 2 capsule
    uint64_t seq = 0;  // order of entry into the world; queries report in this order
    bool built = false;
    bool needsResolve = true;  // its body has to be looked up again
    ColliderGeometry geometry;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers; null for a body's solid part
    bool inWorld = false;
    RigidbodyBody* body = nullptr;  // the body it belongs to (solid part or riding trigger)
    // Solid part or riding trigger: pose in the body object's frame. Static: world pose.
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float volume = 0;
    unsigned stamp = 0;                    // query de-duplication
    bool moved = false;                    // static colliders: told of a move since the last step
    // Static colliders in the world: their place in the world's grid of them.
    bool gridded = false;
    bool gridBig = false;
    StaticGrid::Cells gridCells{};
    unsigned gridStamp = 0;
};

struct RigidbodyBody : PhysicsEntry {
    RigidbodyBody() : PhysicsEntry(Kind::Body) {}
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderShape*> solids;  // in compound child order
    std::vector<ColliderShape*> triggers;
    unsigned layerMask = 0;  // layers of the solid parts, for queries
    glm::vec3 com{0};        // centre of mass in the object's frame
    bool inWorld = false;
    bool dirty = true;       // shape and mass need rebuilding
    bool kinematic = false;  // as applied to Bullet
    float mass = 1;
    bool useGravity = true;
    glm::vec3 lastPosition{0};  // object pose after the last sync or write-back
    glm::quat lastRotation{1, 0, 0, 0};
};

class PhysicsWorld : public EngineService<PhysicsWorld>, private TransformListener {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders and bodies join when enabled and stay while the returned registration lasts (they keep it
    // until they are disabled or destroyed).
    Registration AddCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    Registration AddBody(Rigidbody& rigidbody);
    void BodySettingsChanged(RigidbodyBody* body);

    // Builds whatever joined since the last step or query.
    void SyncStructure();
    // One fixed step (the FixedStep system).
    void Step();

    void OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask, std::vector<Collider*>& results);
    bool CheckSphere(const glm::vec3& center, float radius, unsigned layerMask);

    void SetGravity(const glm::vec3& g);
    glm::vec3 gravity() const { return gravity_; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return !(ignore_[a & 31] & (1u << (b & 31))); }

    // Whether a point lies inside a static solid collider other than `self`.
    bool InsideStaticSolid(const btVector3& point, const btCollisionObject* self) const;

    // The Bullet world itself, for the benchmarks' floor (a bare copy of it).
    const btDiscreteDynamicsWorld& bullet() const { return *world_; }

    // The body's centre of mass in world space (its Bullet origin).
    glm::vec3 CenterOfMass(const RigidbodyBody& body) const;

    static glm::vec3 ToGlm(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
    static btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat ToGlm(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }

private:
    void RemoveCollider(Collider& collider);
    void RemoveBody(RigidbodyBody* body);
    struct Filter;
    struct QueryCallback;
    struct BulletWorld;

    static ColliderGeometry CurrentGeometry(const ColliderShape& cs, const glm::vec3& scale);
    RigidbodyBody* ResolveBody(const Collider& c) const;
    void Detach(ColliderShape& cs);
    void Attach(ColliderShape& cs, RigidbodyBody* body);
    void BuildShape(ColliderShape& cs);
    void ReplaceShape(ColliderShape& cs);
    void ReleaseBodyShape(RigidbodyBody& rb);
    void PoseMember(ColliderShape& cs, const RigidbodyBody& body);
    void PoseStatic(ColliderShape& cs, const glm::mat4& world);
    void PlaceOwnObject(ColliderShape& cs);
    void RebuildBody(RigidbodyBody& rb);
    void ApplyBodyType(RigidbodyBody& rb);
    void AddToWorld(RigidbodyBody& rb);
    void RemoveFromWorld(RigidbodyBody& rb);
    void AddToWorld(ColliderShape& cs);
    void RemoveFromWorld(ColliderShape& cs);
    void Refilter(PhysicsEntry& e);
    void TransformChanged(Transform& transform) override;
    void StopWatching(ColliderShape& cs);
    void SyncPoses();
    void WriteBack();
    void DeliverTriggers();
    ColliderShape* PartOf(const btCollisionObject* object, int childIndex) const;
    btTransform BodyTransform(const RigidbodyBody& rb, const glm::vec3& position, const glm::quat& rotation) const;

    Engine& engine_;
    Registration::Lifetime lifetime_ = Registration::NewLifetime();
    Registration system_;
    glm::vec3 gravity_{0, -9.81f, 0};
    unsigned ignore_[32] = {};

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;
    btEmptyShape emptyShape_;
    btSphereShape queryShape_{0.5};
    btCollisionObject queryObject_;

    std::vector<std::unique_ptr<ColliderShape>> colliders_;  // in order of entry
    std::vector<std::unique_ptr<RigidbodyBody>> bodies_;
    uint64_t nextSeq_ = 1;
    unsigned queryStamp_ = 0;
    std::vector<ColliderShape*> queryFound_;  // what the query under way has found
    btNodeStack queryStack_;                  // the broadphase trees' traversal stack
    StaticGrid statics_;                      // the static colliders in the world, for queries
    // Whether a body or a riding trigger rests in the broadphase's tree of resting entries (after the last
    // step), so queries must walk that tree as well as the grid.
    bool movingAtRest_ = false;
    void GridStatic(ColliderShape& cs);
    void ContactTest(QueryCallback& cb, unsigned layerMask);
    void PlaceQuery(const glm::vec3& center, float radius);
    // The layers a query may find among the bodies and their riding triggers (the entries outside the
    // grid), brought up to date when one of them joins or leaves the world.
    unsigned MovingLayers();
    unsigned movingLayers_ = 0;
    bool movingLayersStale_ = true;
    bool structureDirty_ = false;
    bool resolveAll_ = false;
    // Trigger overlaps seen in the last step, as (lower seq, higher seq) pairs, sorted.
    std::vector<std::pair<ColliderShape*, ColliderShape*>> overlaps_;
    std::vector<std::pair<ColliderShape*, ColliderShape*>> scratch_;
    std::vector<ColliderShape*> movedStatics_;  // told of a move since the last step
    std::vector<ColliderShape*> toSync_;        // this step's colliders to look at, in order of entry
};
