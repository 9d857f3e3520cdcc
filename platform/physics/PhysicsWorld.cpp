#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Contact points closer than this count as touching (Bullet reports near misses too).
constexpr btScalar kTouch = 1e-4f;
// Floor for half extents and radii, so a collider with a size or scale of zero still gives Bullet
// a shape with some thickness.
constexpr btScalar kMinExtent = 1e-4f;
// All group and mask bits are set, which leaves the choice of pairs to PhysicsWorld::Filter; it
// does not look at groups.
constexpr int kAllGroups = -1;

// The columns of the matrix are its scaled axes, so their lengths are the scale. The sign of a
// mirrored axis is lost.
glm::vec3 ColumnScale(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Translation * rotation * scale: multiplying the rotation's columns applies the scale before the
// rotation, and the position goes into the fourth column.
glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.localRotation());
    glm::vec3 s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.localPosition(), 1);
    return m;
}

// Whether the Transforms from `t` up to the root still hold the local values of the snapshot.
bool SamePose(const glm::vec3& p0, const glm::quat& q0, const glm::vec3& p1, const glm::quat& q1) {
    // Positions count as equal within 1e-5 units, as the limit is on the squared distance. The
    // absolute value of the dot product is needed because q and -q are the same rotation.
    glm::vec3 d = p0 - p1;
    return glm::dot(d, d) <= 1e-10f && std::abs(glm::dot(q0, q1)) >= 1 - 1e-7f;
}

// The body an entry belongs to: itself for a body, the owner for a collider attached to one,
// nullptr for a static collider. The casts rely on kind telling the real type.
RigidbodyBody* BodyOfEntry(PhysicsEntry* e) {
    if (e->kind == PhysicsEntry::Kind::Body) return static_cast<RigidbodyBody*>(e);
    return static_cast<ColliderShape*>(e)->body;
}

PhysicsWorld* g_world = nullptr;  // the running engine's world, for Bullet's global contact callback

// Seam contacts. Bullet rounds the edges of boxes by their margin, so near an edge the normal tilts towards
// the side face, and a body sliding over the seam of two flush boxes also meets the hidden front face of
// the next one. A contact on a static box near an edge is therefore checked: a face of the box counts as
// hidden there when a point just outside it lies inside another static solid. When some of the faces near
// the contact are hidden, its normal becomes that of the open face most in line with it.
constexpr btScalar kEdgeBand = 0.1f;  // faces within this of the contact point are near it
constexpr btScalar kProbe = 0.02f;    // how far outside a face its neighbour is looked for

// Bullet calls this as it adds contact points on objects with CF_CUSTOM_MATERIAL_CALLBACK, which
// Attach gives only to static solid boxes. It works in the box's frame and changes the contact in
// place.
bool FixSeamContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    if (!g_world) return false;
    auto isStaticBox = [](const btCollisionObjectWrapper* w) {
        auto* e = static_cast<PhysicsEntry*>(w->getCollisionObject()->getUserPointer());
        if (!e || e->kind != PhysicsEntry::Kind::Collider || e->trigger) return false;
        auto* cs = static_cast<ColliderShape*>(e);
        return !cs->body && cs->type == 0 && w->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    };
    // Bullet's normal points from B to A, so the side the box is on decides which contact point is
    // used and whether the normal must be negated to point out of the box.
    bool boxIsB = isStaticBox(w1);
    if (!boxIsB && !isStaticBox(w0)) return false;
    const btCollisionObjectWrapper* boxWrap = boxIsB ? w1 : w0;
    const btTransform& t = boxWrap->getWorldTransform();
    btVector3 half = static_cast<const btBoxShape*>(boxWrap->getCollisionShape())->getHalfExtentsWithMargin();
    btVector3 p = t.invXform(boxIsB ? cp.m_positionWorldOnB : cp.m_positionWorldOnA);

    // Faces are numbered axis * 2 + (0 for the + side, 1 for the - side).
    auto faceNormal = [](int f) {
        btVector3 n(0, 0, 0);
        n[f / 2] = f % 2 ? -1 : 1;
        return n;
    };
    btScalar gap[6];
    int near[6], nNear = 0;
    for (int f = 0; f < 6; ++f) {
        // Distance from the point to face f, negative when the point lies outside it. With a half
        // extent of 0.5 and p.x = 0.45, the gap to the +x face is 0.05 (near) and to the -x face
        // 0.95 (not near).
        gap[f] = half[f / 2] - faceNormal(f)[f / 2] * p[f / 2];
        if (gap[f] < kEdgeBand) near[nNear++] = f;
    }
    // With at most one face near, the contact is away from the edges and its normal stays as it
    // is.
    if (nNear <= 1) return false;
    int open[6], nOpen = 0;
    for (int i = 0; i < nNear; ++i) {
        int f = near[i];
        // The probe goes kProbe outside face f and is then pulled in from each other near face by
        // at least kProbe, so that it looks across f and not across the edge. With a gap of 0.01
        // to f and -0.01 to the other face, it moves out by 0.03 and in by 0.03, ending 0.02
        // outside the one and 0.02 inside the other.
        btVector3 probe = p + faceNormal(f) * (std::max<btScalar>(gap[f], 0) + kProbe);
        for (int j = 0; j < nNear; ++j)
            if (near[j] != f) probe -= faceNormal(near[j]) * std::max<btScalar>(kProbe - gap[near[j]], kProbe);
        if (!g_world->InsideStaticSolid(t * probe, boxWrap->getCollisionObject())) open[nOpen++] = f;
    }
    if (nOpen == nNear || nOpen == 0) return false;  // a real edge or corner, or nothing open to lean on
    btVector3 outward = boxIsB ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    int face = open[0];
    btScalar best = -2;
    for (int i = 0; i < nOpen; ++i) {
        btScalar d = (t.getBasis() * faceNormal(open[i])).dot(outward);
        if (d > best) best = d, face = open[i];
    }
    btVector3 n = t.getBasis() * faceNormal(face);
    cp.m_normalWorldOnB = boxIsB ? n : -n;
    // The distance is measured again along the new normal, since the old value belonged to the
    // tilted direction.
    cp.m_distance1 = (cp.m_positionWorldOnA - cp.m_positionWorldOnB).dot(cp.m_normalWorldOnB);
    return false;
}

}  // namespace

// Decides which pairs of world entries are looked at: never two parts of one body, never two static
// colliders, never two solids of which neither is dynamic (nothing would come of it), and only layers
// that the matrix lets meet.
struct PhysicsWorld::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* e0 = static_cast<PhysicsEntry*>(o0->getUserPointer());
        auto* e1 = static_cast<PhysicsEntry*>(o1->getUserPointer());
        if (!e0 || !e1) return true;
        RigidbodyBody* b0 = BodyOfEntry(e0);
        RigidbodyBody* b1 = BodyOfEntry(e1);
        if (!b0 && !b1) return false;
        // A body's triggers are collision objects of their own, so without this they would meet
        // the solids of the same body.
        if (b0 == b1) return false;
        // A trigger on either side lets the pair through: a kinematic body entering a static
        // trigger is looked at, the same body against a static wall is not.
        if (!e0->trigger && !e1->trigger && !e0->dynamic && !e1->dynamic) return false;
        return world.LayersCollide(e0->layer, e1->layer);
    }
    const PhysicsWorld& world;
};

// Collects the colliders that a query object touches, each once, on the layers of the mask.
struct PhysicsWorld::QueryCallback final : btCollisionWorld::ContactResultCallback {
    // The stamp marks a collider as already found. It must differ from the stamps of earlier
    // queries, because old marks are not cleared.
    QueryCallback(const PhysicsWorld& w, const btCollisionObject* q, unsigned m, unsigned s, bool first,
                  std::vector<ColliderShape*>& into)
        : world(w), query(q), mask(m), stamp(s), stopAtFirst(first), found(into) {
        found.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The tree walk goes on after the first hit, but each remaining object is turned down here
        // at once.
        if (stopAtFirst && !found.empty()) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* e = static_cast<PhysicsEntry*>(o->getUserPointer());
        if (!e) return false;
        // A body is let through if one of its solids is on a wanted layer; addSingleResult then
        // checks the layer of the part that was touched.
        if (e->kind == PhysicsEntry::Kind::Body) return (static_cast<RigidbodyBody*>(e)->layerMask & mask) != 0;
        if (!(mask & (1u << e->layer))) return false;
        // A lone box, sphere or capsule is tested here exactly and cheaply; Bullet's general convex test
        // would solve a penetration for every probe that sits inside a volume.
        auto* cs = static_cast<ColliderShape*>(e);
        // A hit is recorded here and false returned, so Bullet runs no test of its own for the
        // object; only a shape without an answer goes on to it.
        std::optional<bool> hit = SphereTouches(*o);
        if (!hit) return true;
        if (*hit && cs->stamp != stamp) {
            cs->stamp = stamp;
            found.push_back(cs);
        }
        return false;
    }
    // Whether the query sphere touches the object's shape; nullopt for shapes left to Bullet.
    std::optional<bool> SphereTouches(const btCollisionObject& o) const {
        const btCollisionShape* shape = o.getCollisionShape();
        const btTransform& t = o.getWorldTransform();
        const btVector3 c = t.invXform(query->getWorldTransform().getOrigin());
        // kTouch widens the sphere so that an exact touch counts despite rounding: radius 0.5 at x
        // = 1 beside a box with half extent 0.5 compares a distance of 0.5 with 0.5001.
        const btScalar r = static_cast<const btSphereShape*>(query->getCollisionShape())->getRadius() + kTouch;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                // The point of the box nearest to the sphere's centre is that centre clamped to
                // the box. A centre inside the box is its own nearest point, at distance 0, and so
                // hits.
                const btVector3 nearest(btClamped(c.x(), -h.x(), h.x()), btClamped(c.y(), -h.y(), h.y()),
                                        btClamped(c.z(), -h.z(), h.z()));
                return (c - nearest).length2() <= r * r;
            }
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar rr = r + static_cast<const btSphereShape*>(shape)->getRadius();
                return c.length2() <= rr * rr;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* cap = static_cast<const btCapsuleShape*>(shape);
                const int axis = cap->getUpAxis();
                btVector3 onAxis(0, 0, 0);
                // A capsule is all points within its radius of a segment, so the centre is clamped
                // onto that segment and the rest is a test of two spheres.
                onAxis[axis] = btClamped(c[axis], -cap->getHalfHeight(), cap->getHalfHeight());
                const btScalar rr = r + cap->getRadius();
                return (c - onAxis).length2() <= rr * rr;
            }
            default:
                return std::nullopt;
        }
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > kTouch) return 0;
        // The query object can be on either side of the pair, so the other object is picked
        // together with its own child index.
        bool queryIsFirst = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderShape* cs = world.PartOf(other, queryIsFirst ? index1 : index0);
        if (!cs || cs->stamp == stamp || !(mask & (1u << cs->layer))) return 0;
        cs->stamp = stamp;
        found.push_back(cs);
        return 0;
    }
    const PhysicsWorld& world;
    const btCollisionObject* query;
    unsigned mask;
    unsigned stamp;
    bool stopAtFirst;
    std::vector<ColliderShape*>& found;  // the world's, reused from query to query
};

// Bullet's world with its two walks over every collision object in a step cut down to the objects that
// are not static: Bullet brings the bounds of every awake object up to date, and hands every object its
// island tag. Static objects sleep (they are refreshed by hand when moved) and always carry the same
// tags, so the bodies and the triggers riding them are enough, visited in the world's own order: the
// step computes exactly what Bullet's own loops compute.
struct PhysicsWorld::BulletWorld final : btDiscreteDynamicsWorld {
    struct Islands final : btSimulationIslandManager {
        explicit Islands(BulletWorld& w) : world(w) {}
        void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
            // Objects joined or left: the full walk gives the new ones their first tags.
            full = colWorld->getNumCollisionObjects() != seen;
            seen = colWorld->getNumCollisionObjects();
            if (full) return btSimulationIslandManager::updateActivationState(colWorld, dispatcher);
            int index = 0;
            for (btCollisionObject* o : world.Moving()) {
                if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
                o->setCompanionId(-1);
                o->setHitFraction(1);
            }
            initUnionFind(index);
            findUnions(dispatcher, colWorld);
        }
        void storeIslandActivationState(btCollisionWorld* colWorld) override {
            if (full) return btSimulationIslandManager::storeIslandActivationState(colWorld);
            int index = 0;
            for (btCollisionObject* o : world.moving) {
                if (!o->isStaticOrKinematicObject()) {
                    o->setIslandTag(getUnionFind().find(index));
                    getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                    o->setCompanionId(-1);
                    ++index;
                } else {
                    o->setIslandTag(-1);
                    o->setCompanionId(-2);
                }
            }
        }
        BulletWorld& world;
        int seen = -1;
        bool full = true;
    };

    BulletWorld(PhysicsWorld& w, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), world(w), islands(*this) {
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = &islands;
        m_ownsIslandManager = false;
    }
    void updateAabbs() override {
        BT_PROFILE("updateAabbs");
        for (btCollisionObject* o : Moving())
            if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
    }
    // The bodies and their riding triggers in the world, in its order.
    const std::vector<btCollisionObject*>& Moving() {
        moving.clear();
        for (auto& rb : world.bodies_) {
            if (rb->inWorld) moving.push_back(rb->body.get());
            for (ColliderShape* cs : rb->triggers)
                if (cs->inWorld) moving.push_back(cs->object.get());
        }
        std::sort(moving.begin(), moving.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        return moving;
    }
    PhysicsWorld& world;
    Islands islands;
    std::vector<btCollisionObject*> moving;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // Bullet's pools are made whole up front, 4,096 contact manifolds and as many pair algorithms: 4 MB
    // touched for a race that has some fifty pairs at most. Past a pool's end Bullet allocates as usual.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<BulletWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           configuration_.get());
    filter_ = std::make_unique<Filter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Static entries are refreshed by hand when they move; only moving ones need new bounds every step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
    queryObject_.setCollisionShape(&queryShape_);
    system_ = engine_.AddSystem(SystemPhase::FixedStep, [this] { Step(); });
    g_world = this;
    gContactAddedCallback = FixSeamContact;
}

PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) {
        g_world = nullptr;
        gContactAddedCallback = nullptr;
    }
    for (auto& rb : bodies_) {
        RemoveFromWorld(*rb);
        if (rb->rigidbody) rb->rigidbody->body_ = nullptr;
    }
    for (auto& cs : colliders_) {
        RemoveFromWorld(*cs);
        if (cs->collider) {
            if (cs->collider->transform().listener() == this) cs->collider->transform().SetListener(nullptr);
            cs->collider->shape_ = nullptr;
        }
    }
    bodies_.clear();
    colliders_.clear();
}

// ---- membership ------------------------------------------------------------------------------------

Registration PhysicsWorld::AddCollider(Collider& collider) {
    auto cs = std::make_unique<ColliderShape>();
    cs->collider = &collider;
    cs->type = dynamic_cast<BoxCollider*>(&collider) ? 0 : dynamic_cast<SphereCollider*>(&collider) ? 1 : 2;
    cs->seq = nextSeq_++;
    collider.shape_ = cs.get();
    colliders_.push_back(std::move(cs));
    structureDirty_ = true;
    return Registration(lifetime_, [this, &collider] { RemoveCollider(collider); });
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderShape* cs = collider.shape_;
    if (!cs) return;
    // Detach has to run while the shape still exists, because a body or the Bullet world may refer
    // to it.
    Detach(*cs);
    // overlaps_ holds plain pointers, so pairs with this shape must go before it is freed. A later
    // re-enable inside the same trigger then counts as a new entry. Erasing keeps the rest sorted,
    // which DeliverTriggers needs.
    std::erase_if(overlaps_, [cs](const auto& p) { return p.first == cs || p.second == cs; });
    collider.shape_ = nullptr;
    std::erase_if(colliders_, [cs](const std::unique_ptr<ColliderShape>& c) { return c.get() == cs; });
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (!collider.shape_) return;
    // needsResolve forces a full Detach and Attach even when the collider's body turns out to be
    // the same.
    collider.shape_->needsResolve = true;
    collider.shape_->built = false;
    structureDirty_ = true;
}

Registration PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    auto rb = std::make_unique<RigidbodyBody>();
    rb->rigidbody = &rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape_);
    rb->body = std::make_unique<btRigidBody>(info);
    rb->body->setUserPointer(static_cast<PhysicsEntry*>(rb.get()));
    rb->body->setActivationState(DISABLE_DEACTIVATION);
    rb->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    rb->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    rigidbody.body_ = rb.get();
    bodies_.push_back(std::move(rb));
    structureDirty_ = true;
    resolveAll_ = true;  // colliders already in the world may belong to it now
    return Registration(lifetime_, [this, &rigidbody] {
        RemoveBody(rigidbody.body_);
        rigidbody.body_ = nullptr;
    });
}

void PhysicsWorld::RemoveBody(RigidbodyBody* rb) {
    if (!rb) return;
    RemoveFromWorld(*rb);
    if (Rigidbody* r = rb->rigidbody) {
        // Kept on the component, where AddBody reads them, so that a new body can start with the
        // same motion.
        r->velocity_ = ToGlm(rb->body->getLinearVelocity());
        r->angularVelocity_ = ToGlm(rb->body->getAngularVelocity());
    }
    // Its colliders become static (or join an outer body) at the next sync.
    auto parts = rb->solids;
    // A copy of both lists is walked, since Detach erases from the originals.
    parts.insert(parts.end(), rb->triggers.begin(), rb->triggers.end());
    for (ColliderShape* cs : parts) {
        Detach(*cs);
        cs->needsResolve = true;
    }
    if (!parts.empty()) structureDirty_ = true;
    // Detach has cleared the body pointer of each part by now, so the body can be freed.
    std::erase_if(bodies_, [rb](const std::unique_ptr<RigidbodyBody>& b) { return b.get() == rb; });
}

void PhysicsWorld::BodySettingsChanged(RigidbodyBody* rb) {
    if (!rb) return;
    Rigidbody& r = *rb->rigidbody;
    unsigned c = r.constraints();
    // A factor of 0 keeps impulses off a frozen axis but does not stop velocity the body already
    // has, so the velocities are multiplied by the same factors below.
    rb->body->setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rb->body->setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    rb->body->setLinearVelocity(rb->body->getLinearVelocity() * rb->body->getLinearFactor());
    rb->body->setAngularVelocity(rb->body->getAngularVelocity() * rb->body->getAngularFactor());
    // A body outside the world gets its type from RebuildBody, so only one already inside needs it
    // now.
    if (rb->inWorld && r.isKinematic() != rb->kinematic) ApplyBodyType(*rb);
}

RigidbodyBody* PhysicsWorld::ResolveBody(const Collider& c) const {
    // A Rigidbody that has no body in the world yet gives nullptr as well. AddBody later sets
    // resolveAll_, so the collider is looked at again.
    Rigidbody* r = c.attachedRigidbody();
    return r ? r->body_ : nullptr;
}

void PhysicsWorld::Detach(ColliderShape& cs) {
    RemoveFromWorld(cs);
    if (RigidbodyBody* rb = cs.body) {
        auto solid = std::find(rb->solids.begin(), rb->solids.end(), &cs);
        if (solid != rb->solids.end()) {
            rb->solids.erase(solid);
            ReleaseBodyShape(*rb);
        }
        std::erase(rb->triggers, &cs);
        cs.body = nullptr;
    } else if (cs.built) {
        StopWatching(cs);
    }
    cs.object.reset();
    cs.built = false;
}

// A static collider leaves: its Transform is no longer watched unless another static collider of the
// object still is in the world.
void PhysicsWorld::StopWatching(ColliderShape& cs) {
    if (cs.moved) {
        std::erase(movedStatics_, &cs);
        cs.moved = false;
    }
    GameObject& object = cs.collider->gameObject();
    for (const auto& component : object.components())
        if (auto* other = dynamic_cast<Collider*>(component.get()))
            if (ColliderShape* o = other->shape_; o && o != &cs && o->built && !o->body) return;
    if (object.transform().listener() == this) object.transform().SetListener(nullptr);
}

void PhysicsWorld::TransformChanged(Transform& transform) {
    for (const auto& component : transform.gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(component.get()))
            if (ColliderShape* cs = collider->shape_; cs && cs->built && !cs->body && !cs->moved) {
                cs->moved = true;
                movedStatics_.push_back(cs);
            }
}

// The body's shape refers to its parts' shapes: it leaves the world until it is rebuilt.
void PhysicsWorld::ReleaseBodyShape(RigidbodyBody& rb) {
    RemoveFromWorld(rb);
    rb.body->setCollisionShape(&emptyShape_);
    rb.compound.reset();
    rb.dirty = true;
    structureDirty_ = true;
}

// A new shape for a built collider whose size changed; nothing in the world refers to the old one after.
void PhysicsWorld::ReplaceShape(ColliderShape& cs) {
    // The body must let go of the old shape before BuildShape frees it. A solid part has no object
    // of its own, so for it the rest only makes the new shape, which RebuildBody takes up later.
    if (cs.body && !cs.trigger) ReleaseBodyShape(*cs.body);
    // An object in the world is taken out and put back, so that Bullet drops contacts found with
    // the old shape and takes new bounds.
    bool wasIn = cs.inWorld;
    RemoveFromWorld(cs);
    BuildShape(cs);
    if (cs.object) {
        cs.object->setCollisionShape(cs.shape.get());
        if (wasIn) AddToWorld(cs);
    }
}

void PhysicsWorld::Attach(ColliderShape& cs, RigidbodyBody* rb) {
    cs.body = rb;
    cs.layer = cs.collider->gameObject().layer();
    if (rb) {
        PoseMember(cs, *rb);
    } else {
        PoseStatic(cs, cs.collider->transform().localToWorldMatrix());
        cs.collider->transform().SetListener(this);
    }
    BuildShape(cs);
    if (rb && !cs.trigger) {
        rb->solids.push_back(&cs);
        rb->dirty = true;
    } else {
        cs.object = std::make_unique<btCollisionObject>();
        cs.object->setCollisionShape(cs.shape.get());
        cs.object->setFriction(cs.collider->friction);
        cs.object->setUserPointer(static_cast<PhysicsEntry*>(&cs));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (rb)
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        else if (cs.type == 0 && !cs.trigger)
            flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // seams
        if (cs.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        cs.object->setCollisionFlags(flags);
        if (rb) {
            rb->triggers.push_back(&cs);
            cs.object->setActivationState(DISABLE_DEACTIVATION);
        }
        if (!rb)
            PlaceOwnObject(cs);  // riders are placed once their body is
        else if (rb->inWorld) {
            cs.object->setWorldTransform(btTransform(ToBt(rb->lastRotation), ToBt(rb->lastPosition)) *
                                         btTransform(ToBt(cs.rotation), ToBt(cs.position)));
            AddToWorld(cs);
        }
    }
    cs.built = true;
    cs.needsResolve = false;
}

// One snapshot of what decides the shape. BuildShape works from it, and SyncPoses compares an old
// one with a new one to notice changed sizes, centres or trigger flags.
ColliderGeometry PhysicsWorld::CurrentGeometry(const ColliderShape& cs, const glm::vec3& scale) {
    const Collider& c = *cs.collider;
    ColliderGeometry g;
    g.type = cs.type;
    g.center = c.center;
    g.scale = scale;
    g.trigger = c.isTrigger;
    // dims holds what the type needs: the full size of a box, the radius of a sphere in x, the
    // radius and height of a capsule in x and y.
    switch (cs.type) {
        case 0:
            g.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case 1:
            g.dims = glm::vec3(static_cast<const SphereCollider&>(c).radius, 0, 0);
            break;
        default: {
            auto& capsule = static_cast<const CapsuleCollider&>(c);
            g.dims = glm::vec3(capsule.radius, capsule.height, 0);
            // Out-of-range axes are pulled in, 5 to 2 and -1 to 0, because BuildShape uses the
            // value as an index.
            g.direction = std::clamp(capsule.direction, 0, 2);
        }
    }
    return g;
}

void PhysicsWorld::BuildShape(ColliderShape& cs) {
    const ColliderGeometry& g = cs.geometry;
    glm::vec3 s = glm::abs(g.scale);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (g.type) {
        case 0: {
            // Bullet takes half extents: size (2, 1, 1) at scale (1, 1, 3) gives (1, 0.5, 1.5) and
            // a volume of 8 * 0.75 = 6.
            glm::vec3 half = glm::max(glm::abs(g.dims * s) * 0.5f, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // The margin has to stay below the smallest half extent: one of 0.05 gets a margin of
            // 0.025 instead of 0.04. The outer size is unchanged, as btBoxShape takes the margin
            // inwards.
            box->setMargin(std::min<btScalar>(0.04f, smallest * 0.5f));
            cs.volume = 8 * half.x * half.y * half.z;
            cs.shape = std::move(box);
            break;
        }
        case 1: {
            // A sphere shape cannot be stretched, so the largest axis scale counts: radius 0.5 at
            // scale (1, 2, 3) becomes 1.5.
            float r = std::max(std::abs(g.dims.x) * std::max({s.x, s.y, s.z}), kMinExtent);
            cs.shape = std::make_unique<btSphereShape>(r);
            cs.volume = 4.0f / 3.0f * pi * r * r * r;
            break;
        }
        default: {
            int axis = g.direction;
            float along = s[axis];
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::abs(g.dims.x) * across, kMinExtent);
            // Bullet wants the length between the centres of the caps: height 2 with radius 0.5
            // leaves 1. A height below twice the radius leaves 0, and the capsule becomes a
            // sphere.
            float cylinder = std::max(std::abs(g.dims.y) * along - 2 * r, 0.0f);
            if (axis == 0)
                cs.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                cs.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                cs.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            cs.volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
            break;
        }
    }
    // Set only when a shape is built, so cs.trigger tells how the collider is attached now, even
    // after game code has changed isTrigger.
    cs.trigger = g.trigger;
}

// A part's pose and scale in its body's frame, from local values only, so it does not drift as the body moves.
void PhysicsWorld::PoseMember(ColliderShape& cs, const RigidbodyBody& rb) {
    const Transform& bodyT = rb.rigidbody->transform();
    glm::mat4 m(1);
    glm::quat q(1, 0, 0, 0);
    // Climbs from the collider and stops before the body's object, so the body's own position and
    // rotation stay out. For a collider on that object itself the loop does not run and the
    // rotation stays exactly the identity, which RebuildBody checks for.
    for (const Transform* t = &cs.collider->transform(); t && t != &bodyT; t = t->parent()) {
        m = LocalMatrix(*t) * m;
        q = t->localRotation() * q;
    }
    glm::vec3 bodyScale = bodyT.lossyScale();
    // The body's scale has to go into its parts, as a Bullet body's transform carries none: centre
    // (0, 1, 0) at body scale 2 gives position (0, 2, 0).
    m = glm::scale(glm::mat4(1), bodyScale) * m;
    cs.geometry = CurrentGeometry(cs, ColumnScale(m));
    cs.position = glm::vec3(m * glm::vec4(cs.collider->center, 1));
    cs.rotation = q;
}

void PhysicsWorld::PoseStatic(ColliderShape& cs, const glm::mat4& world) {
    cs.geometry = CurrentGeometry(cs, ColumnScale(world));
    cs.position = glm::vec3(world * glm::vec4(cs.collider->center, 1));
    cs.rotation = cs.collider->transform().rotation();
}

void PhysicsWorld::PlaceOwnObject(ColliderShape& cs) {
    cs.object->setWorldTransform(btTransform(ToBt(cs.rotation), ToBt(cs.position)));
    if (cs.inWorld) {
        world_->updateSingleAabb(cs.object.get());
        GridStatic(cs);
    } else {
        AddToWorld(cs);
    }
}

// A static collider's place in the grid, from the bounds of its broadphase leaf: a leaf of a static entry
// changes only when the world moves it (and then it is gridded again) or when the broadphase moves it to
// its tree of resting entries, which gives it its exact bounds, inside the ones it had.
void PhysicsWorld::GridStatic(ColliderShape& cs) {
    const auto* proxy = static_cast<const btDbvtProxy*>(cs.object->getBroadphaseHandle());
    statics_.Insert(cs, proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs());
}

// Bullet puts a body's origin at its centre of mass, the engine at the object's pivot. With com
// (0, 1, 0) and an unrotated object at (0, 5, 0), the Bullet origin is (0, 6, 0). WriteBack does
// the reverse.
btTransform PhysicsWorld::BodyTransform(const RigidbodyBody& rb, const glm::vec3& p, const glm::quat& q) const {
    return btTransform(ToBt(q), ToBt(p + q * rb.com));
}

void PhysicsWorld::RebuildBody(RigidbodyBody& rb) {
    RemoveFromWorld(rb);
    Rigidbody& r = *rb.rigidbody;
    rb.layer = r.gameObject().layer();
    rb.layerMask = 0;
    rb.compound.reset();
    btCollisionShape* shape = &emptyShape_;
    // A single part without rotation can be the body's shape directly, since putting the centre of
    // mass on it removes its offset. Other cases need a compound.
    if (rb.solids.size() == 1 && rb.solids[0]->rotation == glm::quat(1, 0, 0, 0)) {
        rb.com = rb.solids[0]->position;
        shape = rb.solids[0]->shape.get();
    } else if (!rb.solids.empty()) {
        float total = 0;
        glm::vec3 sum(0);
        for (ColliderShape* cs : rb.solids) {
            total += cs->volume;
            sum += cs->position * cs->volume;
        }
        // Weighted by volume, as if the parts had equal density: volume 1 at x = 0 and volume 3 at
        // x = 4 give x = 12 / 4 = 3, and the parts then sit at -3 and 1.
        rb.com = total > 0 ? sum / total : rb.solids[0]->position;
        rb.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(rb.solids.size()));
        // Children are added in the order of solids, so a child index in a contact is also an
        // index into solids (see PartOf).
        for (ColliderShape* cs : rb.solids)
            rb.compound->addChildShape(btTransform(ToBt(cs->rotation), ToBt(cs->position - rb.com)), cs->shape.get());
        shape = rb.compound.get();
    } else {
        rb.com = glm::vec3(0);
    }
    // The layers of all solid parts together, so that a query can turn down the whole body with
    // one test.
    for (ColliderShape* cs : rb.solids) rb.layerMask |= 1u << cs->layer;
    rb.body->setCollisionShape(shape);
    rb.body->setFriction(rb.solids.empty() ? 0.5f : rb.solids[0]->collider->friction);
    rb.lastPosition = r.transform().position();
    rb.lastRotation = r.transform().rotation();
    btTransform t = BodyTransform(rb, rb.lastPosition, rb.lastRotation);
    rb.body->setWorldTransform(t);
    // Bullet takes a kinematic body's velocity from the difference between these two transforms,
    // so both get the same pose; a rebuild must not read as a move.
    rb.body->setInterpolationWorldTransform(t);
    // Fast bodies sweep a sphere inside their shape, so they cannot pass through thin walls.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 extent = (hi - lo) * 0.5f;
    btScalar smallest = std::max<btScalar>(std::min({extent.x(), extent.y(), extent.z()}), kMinExtent);
    // A threshold of 0 turns the sweep off, as there is no shape to sweep. Otherwise a smallest
    // half extent of 0.5 gives a threshold of 0.25 and a sphere of radius 0.4.
    if (rb.solids.empty()) smallest = 0;
    rb.body->setCcdMotionThreshold(smallest * 0.5f);
    rb.body->setCcdSweptSphereRadius(smallest * 0.8f);
    rb.dirty = false;
    // The type comes after the shape, from which the inertia is worked out, and before AddToWorld,
    // during which the filter reads rb.dynamic.
    ApplyBodyType(rb);
    BodySettingsChanged(&rb);
    AddToWorld(rb);
    for (ColliderShape* cs : rb.triggers) {
        // Riders are posed relative to the object's pivot, not the centre of mass, so the plain
        // pose is used and not BodyTransform.
        cs->object->setWorldTransform(btTransform(ToBt(rb.lastRotation), ToBt(rb.lastPosition)) *
                                      btTransform(ToBt(cs->rotation), ToBt(cs->position)));
        if (cs->inWorld)
            world_->updateSingleAabb(cs->object.get());
        else
            AddToWorld(*cs);
    }
}

// Puts the Rigidbody's type, mass, gravity and constraints on the Bullet body.
void PhysicsWorld::ApplyBodyType(RigidbodyBody& rb) {
    // The body leaves the world while its type changes, since the filter's answer depends on
    // rb.dynamic and is asked for again when the body is added.
    bool wasIn = rb.inWorld;
    if (wasIn) RemoveFromWorld(rb);
    Rigidbody& r = *rb.rigidbody;
    btRigidBody& b = *rb.body;
    rb.kinematic = r.isKinematic();
    rb.dynamic = !rb.kinematic;
    // The component's own value is kept, not the raised one below, because SyncPoses compares it
    // with the component to notice changes.
    rb.mass = r.mass;
    rb.useGravity = r.useGravity;
    // Both flags are cleared first: setMassProps with mass 0 also marks a body as static, so one
    // that was kinematic carries both.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags);
        // Mass 0 means immovable to Bullet, so a dynamic body gets at least 1e-4.
        btScalar mass = std::max(r.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
    }
    // With this flag set, the body is left out when the world's gravity changes later.
    b.setFlags(r.useGravity ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(r.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    b.updateInertiaTensor();
    b.setInterpolationWorldTransform(b.getWorldTransform());
    if (wasIn) AddToWorld(rb);
}

void PhysicsWorld::AddToWorld(RigidbodyBody& rb) {
    if (rb.inWorld) return;
    world_->addRigidBody(rb.body.get(), kAllGroups, kAllGroups);
    movingLayersStale_ = true;
    // addRigidBody sets the world's gravity on every dynamic body; a body without gravity keeps none.
    if (!rb.useGravity) rb.body->setGravity(btVector3(0, 0, 0));
    rb.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(RigidbodyBody& rb) {
    if (!rb.inWorld) return;
    world_->removeRigidBody(rb.body.get());
    movingLayersStale_ = true;
    rb.inWorld = false;
}

void PhysicsWorld::AddToWorld(ColliderShape& cs) {
    if (cs.inWorld || !cs.object) return;
    world_->addCollisionObject(cs.object.get(), kAllGroups, kAllGroups);
    cs.inWorld = true;
    if (cs.body) {
        movingLayersStale_ = true;
        return;
    }
    // Static entries keep their bounds until they are moved by hand.
    cs.object->setActivationState(ISLAND_SLEEPING);
    GridStatic(cs);
}

void PhysicsWorld::RemoveFromWorld(ColliderShape& cs) {
    if (!cs.inWorld) return;
    if (cs.body) movingLayersStale_ = true;
    statics_.Remove(cs);
    world_->removeCollisionObject(cs.object.get());
    cs.inWorld = false;
}

// Takes an entry out and puts it back, so that the broadphase asks the filter again about every pair.
void PhysicsWorld::Refilter(PhysicsEntry& e) {
    if (e.kind == PhysicsEntry::Kind::Body) {
        auto& rb = static_cast<RigidbodyBody&>(e);
        if (!rb.inWorld) return;
        RemoveFromWorld(rb);
        AddToWorld(rb);
    } else {
        auto& cs = static_cast<ColliderShape&>(e);
        if (!cs.inWorld) return;
        RemoveFromWorld(cs);
        AddToWorld(cs);
    }
}

void PhysicsWorld::SyncStructure() {
    if (!structureDirty_) return;
    bool all = resolveAll_;
    resolveAll_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderShape& cs = *colliders_[i];
        // Without resolveAll_, only new, detached or refreshed colliders are looked at. With it,
        // each one looks up its body, and those whose body is the same are left alone just below.
        if (!all && !cs.needsResolve && cs.built) continue;
        RigidbodyBody* want = ResolveBody(*cs.collider);
        if (cs.built && !cs.needsResolve && want == cs.body) continue;
        Detach(cs);
        Attach(cs, want);
    }
    // Bodies come second: attaching and detaching solids marks the old and the new body dirty, and
    // one rebuild then covers all their changes.
    for (auto& rb : bodies_)
        if (rb->dirty || !rb->inWorld) RebuildBody(*rb);
    // Cleared last, because Detach can set it again during the loop above.
    structureDirty_ = false;
}

// ---- the fixed step --------------------------------------------------------------------------------

void PhysicsWorld::SyncPoses() {
    // Colliders: resized, re-layered or moved since the last step, in order of entry. The parts of bodies
    // are looked at every step; static colliders when their Transform said they moved.
    toSync_.clear();
    for (auto& rb : bodies_) {
        toSync_.insert(toSync_.end(), rb->solids.begin(), rb->solids.end());
        toSync_.insert(toSync_.end(), rb->triggers.begin(), rb->triggers.end());
    }
    for (ColliderShape* cs : movedStatics_) {
        cs->moved = false;
        toSync_.push_back(cs);
    }
    movedStatics_.clear();
    std::sort(toSync_.begin(), toSync_.end(), [](const ColliderShape* a, const ColliderShape* b) { return a->seq < b->seq; });
    for (ColliderShape* next : toSync_) {
        ColliderShape& cs = *next;
        if (!cs.built) continue;  // taken out by an earlier one of this loop; built again below
        int layer = cs.collider->gameObject().layer();
        bool relayer = layer != cs.layer;
        cs.layer = layer;
        if (RigidbodyBody* rb = cs.body) {
            ColliderGeometry before = cs.geometry;
            glm::vec3 p = cs.position;
            glm::quat q = cs.rotation;
            PoseMember(cs, *rb);
            if (!(before == cs.geometry)) {
                if (before.trigger != cs.geometry.trigger) {
                    cs.needsResolve = true;
                    structureDirty_ = true;
                    continue;
                }
                ReplaceShape(cs);
            }
            bool moved = !(before == cs.geometry) || p != cs.position || q != cs.rotation;
            if (moved && !cs.trigger) {
                rb->dirty = true;
                structureDirty_ = true;
            }
            if (relayer) {
                if (cs.trigger)
                    Refilter(cs);
                else
                    rb->dirty = structureDirty_ = true;
            }
        } else {
            ColliderGeometry before = cs.geometry;
            glm::vec3 p = cs.position;
            glm::quat q = cs.rotation;
            PoseStatic(cs, cs.collider->transform().localToWorldMatrix());
            if (!(before == cs.geometry)) {
                if (before.trigger != cs.geometry.trigger) {
                    cs.needsResolve = true;
                    structureDirty_ = true;
                    continue;
                }
                cs.object->setWorldTransform(btTransform(ToBt(cs.rotation), ToBt(cs.position)));
                ReplaceShape(cs);
            } else if (p != cs.position || q != cs.rotation) {
                PlaceOwnObject(cs);
            }
            if (relayer) Refilter(cs);
        }
    }
    SyncStructure();

    // Bodies: settings changed by game code, Transforms moved by game code, kinematic ones following theirs.
    // The step brings the bounds of every body and riding trigger up to date, so one that stays where it
    // was needs no new bounds here (they would be the same, and the step's come after them).
    const bool stepping = engine_.fixedDeltaTime() > 0;
    auto place = [&](btCollisionObject& o, const btTransform& t) {
        if (stepping && t == o.getWorldTransform()) return;
        o.setWorldTransform(t);
        world_->updateSingleAabb(&o);
    };
    for (auto& rbp : bodies_) {
        RigidbodyBody& rb = *rbp;
        Rigidbody& r = *rb.rigidbody;
        if (r.mass != rb.mass || r.useGravity != rb.useGravity || r.isKinematic() != rb.kinematic) ApplyBodyType(rb);
        int layer = r.gameObject().layer();
        if (layer != rb.layer) {
            rb.layer = layer;
            Refilter(rb);
        }
        const Transform& t = r.transform();
        glm::vec3 p = t.position();
        glm::quat q = t.rotation();
        if (rb.kinematic) {
            // The body's velocity for the solver comes from the move between steps.
            place(*rb.body, BodyTransform(rb, p, q));
        } else if (!SamePose(p, q, rb.lastPosition, rb.lastRotation)) {
            btTransform bt = BodyTransform(rb, p, q);
            rb.body->setWorldTransform(bt);
            rb.body->setInterpolationWorldTransform(bt);
            world_->updateSingleAabb(rb.body.get());
        }
        rb.lastPosition = p;
        rb.lastRotation = q;
        for (ColliderShape* cs : rb.triggers)
            place(*cs->object, btTransform(ToBt(q), ToBt(p)) * btTransform(ToBt(cs->rotation), ToBt(cs->position)));
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& rbp : bodies_) {
        RigidbodyBody& rb = *rbp;
        if (!rb.inWorld) continue;
        // Kinematic bodies are not written back, as their Transforms lead and the bodies follow.
        if (rb.dynamic) {
            Rigidbody& r = *rb.rigidbody;
            unsigned c = r.constraints();
            btTransform bt = rb.body->getWorldTransform();
            glm::quat q = ToGlm(bt.getRotation());
            // Frozen rotations keep their value exactly; frozen axes keep the object where it was.
            if ((c & FreezeRotation) == FreezeRotation) q = rb.lastRotation;
            // Takes the centre-of-mass offset off again. The rotation has to be settled before
            // this, because it turns the offset.
            glm::vec3 p = ToGlm(bt.getOrigin()) - q * rb.com;
            if (c & FreezePositionX) p.x = rb.lastPosition.x;
            if (c & FreezePositionY) p.y = rb.lastPosition.y;
            if (c & FreezePositionZ) p.z = rb.lastPosition.z;
            // Where frozen values have replaced Bullet's, the body is moved to match, or it would
            // drift away from its Transform.
            if (c & (FreezePositionX | FreezePositionY | FreezePositionZ) || (c & FreezeRotation) == FreezeRotation) {
                rb.body->setWorldTransform(BodyTransform(rb, p, q));
            }
            Transform& t = r.transform();
            t.SetPositionAndRotation(p, q);
            // Read back from the Transform, not copied from p and q: setting a world pose under a
            // parent can round it, and SyncPoses could take the difference for a move by game
            // code.
            rb.lastPosition = t.position();
            rb.lastRotation = t.rotation();
            // The simulation took the bounds before it moved the body; queries between steps need
            // the new ones.
            world_->updateSingleAabb(rb.body.get());
        }
        for (ColliderShape* cs : rb.triggers) {
            cs->object->setWorldTransform(btTransform(ToBt(rb.lastRotation), ToBt(rb.lastPosition)) *
                                          btTransform(ToBt(cs->rotation), ToBt(cs->position)));
            world_->updateSingleAabb(cs->object.get());
        }
    }
}

ColliderShape* PhysicsWorld::PartOf(const btCollisionObject* object, int childIndex) const {
    auto* e = static_cast<PhysicsEntry*>(object->getUserPointer());
    if (!e) return nullptr;
    if (e->kind == PhysicsEntry::Kind::Collider) return static_cast<ColliderShape*>(e);
    auto* rb = static_cast<RigidbodyBody*>(e);
    if (rb->solids.empty()) return nullptr;
    // With one solid the index is not needed, and an index of -1 or out of range falls back to the
    // first solid.
    if (rb->solids.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(rb->solids.size()))
        return rb->solids[0];
    return rb->solids[static_cast<size_t>(childIndex)];
}

// Collects the pairs touching in this step, compares them with those of the last step in overlaps_
// and reports only the new ones, in the order of seq.
void PhysicsWorld::DeliverTriggers() {
    scratch_.clear();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        auto* e0 = static_cast<PhysicsEntry*>(m->getBody0()->getUserPointer());
        auto* e1 = static_cast<PhysicsEntry*>(m->getBody1()->getUserPointer());
        if (!e0 || !e1 || (!e0->trigger && !e1->trigger)) continue;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kTouch) continue;
            ColliderShape* a = PartOf(m->getBody0(), p.m_index0);
            ColliderShape* b = PartOf(m->getBody1(), p.m_index1);
            // The lower seq goes first, so a pair looks the same whichever way round Bullet
            // reports it: seq 7 and 3 become (3, 7).
            if (a && b && a != b) scratch_.emplace_back(a->seq < b->seq ? a : b, a->seq < b->seq ? b : a);
            break;
        }
    }
    auto bySeq = [](const auto& x, const auto& y) {
        return x.first->seq != y.first->seq ? x.first->seq < y.first->seq : x.second->seq < y.second->seq;
    };
    std::sort(scratch_.begin(), scratch_.end(), bySeq);
    // If a pair turns up in more than one manifold, sorting has put its copies side by side, as
    // unique needs. The same order lets the next step search the list by halves.
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    // Holds Refs and not ColliderShape pointers, because a call below may destroy a collider that
    // a later entry names.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries;
    for (const auto& pair : scratch_)
        if (!std::binary_search(overlaps_.begin(), overlaps_.end(), pair, bySeq))
            entries.emplace_back(pair.first->collider, pair.second->collider);
    // Swapped before any behaviour is called, so that RemoveCollider, when a call leads to it,
    // erases the collider from the current pairs.
    overlaps_.swap(scratch_);
    if (entries.empty()) return;

    // Behaviours may disable, destroy or create colliders in these calls; the world copes between calls.
    auto tell = [](Collider& self, Collider& other) {
        std::vector<GameObject*> receivers{&self.gameObject()};
        if (Rigidbody* r = self.attachedRigidbody(); r && &r->gameObject() != &self.gameObject())
            receivers.push_back(&r->gameObject());
        for (GameObject* go : receivers) {
            Ref<GameObject> alive(go);
            // Goes by index and reads the size anew each time, since a behaviour may add or remove
            // components, or destroy the object.
            for (size_t i = 0; alive && i < go->components().size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get()); b && b->isActiveAndEnabled())
                    b->OnTriggerEnter(other);
        }
    };
    for (auto& [a, b] : entries) {
        // An earlier call may have destroyed or disabled either side, so each entry is checked
        // when its turn comes.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        tell(*a, *b);
        if (a && b) tell(*b, *a);
    }
}

void PhysicsWorld::Step() {
    SyncStructure();
    SyncPoses();
    btScalar dt = engine_.fixedDeltaTime();
    if (dt > 0) {
        world_->stepSimulation(dt, 0, dt);
        // The broadphase moves entries it was not told of for a whole step into its tree of resting ones.
        auto resting = [](const btCollisionObject* o) {
            return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->stage == btDbvtBroadphase::STAGECOUNT;
        };
        movingAtRest_ = false;
        for (auto& rb : bodies_) {
            if (rb->inWorld && resting(rb->body.get())) movingAtRest_ = true;
            for (ColliderShape* cs : rb->triggers)
                if (cs->inWorld && resting(cs->object.get())) movingAtRest_ = true;
        }
    }
    WriteBack();
    DeliverTriggers();
}

// ---- queries and settings --------------------------------------------------------------------------

// The query object against the world: the leaves btCollisionWorld::contactTest would visit (every
// broadphase leaf whose bounds meet the query's), each given the same test and, where the callback asks
// for one, the same pairwise test; found through the grid for static colliders and through the tree of
// moving entries for the rest, on a traversal stack kept from query to query.
void PhysicsWorld::ContactTest(QueryCallback& cb, unsigned layerMask) {
    btVector3 aabbMin, aabbMax;
    queryShape_.getAabb(queryObject_.getWorldTransform(), aabbMin, aabbMax);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    struct Leaves final : btDbvt::ICollide {
        Leaves(PhysicsWorld& w, QueryCallback& c) : world(w), callback(c) {}
        void Process(const btDbvtNode* leaf) override {
            auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
            if (object == &world.queryObject_) return;
            if (skipGridded)
                if (auto* e = static_cast<PhysicsEntry*>(object->getUserPointer());
                    e && e->kind == PhysicsEntry::Kind::Collider && static_cast<ColliderShape*>(e)->gridded)
                    return;
            if (callback.needsCollision(object->getBroadphaseHandle()))
                world.world_->contactPairTest(&world.queryObject_, object, callback);
        }
        PhysicsWorld& world;
        QueryCallback& callback;
        bool skipGridded = false;
    };
    Leaves leaves(*this, cb);
    // Static colliders come from the grid, each tested against its leaf's bounds as the tree walk tests it;
    // the trees give the rest. The tree of resting entries holds only static colliders unless a body or
    // a riding trigger went a whole step without being moved.
    statics_.Visit(aabbMin, aabbMax, [&](ColliderShape& cs) {
        if (!(layerMask & (1u << cs.layer))) return;  // the callback would pass it over
        const auto* proxy = static_cast<const btDbvtProxy*>(cs.object->getBroadphaseHandle());
        if (Intersect(proxy->leaf->volume, bounds)) leaves.Process(proxy->leaf);
    });
    if (!(MovingLayers() & layerMask)) return;  // nothing else it could find
    leaves.skipGridded = true;
    const btDbvt& moving = broadphase_->m_sets[btDbvtBroadphase::DYNAMIC_SET];
    moving.collideTVNoStackAlloc(moving.m_root, bounds, queryStack_, leaves);
    if (movingAtRest_) {
        const btDbvt& resting = broadphase_->m_sets[btDbvtBroadphase::FIXED_SET];
        resting.collideTVNoStackAlloc(resting.m_root, bounds, queryStack_, leaves);
    }
}

void PhysicsWorld::PlaceQuery(const glm::vec3& center, float radius) {
    queryShape_.setUnscaledRadius(std::max(radius, kMinExtent));
    queryObject_.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), ToBt(center)));
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, unsigned layerMask,
                                 std::vector<Collider*>& results) {
    SyncStructure();
    PlaceQuery(center, radius);
    QueryCallback cb(*this, &queryObject_, layerMask, ++queryStamp_, false, queryFound_);
    ContactTest(cb, layerMask);
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    results.clear();
    for (ColliderShape* cs : cb.found) results.push_back(cs->collider);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, unsigned layerMask) {
    SyncStructure();
    PlaceQuery(center, radius);
    QueryCallback cb(*this, &queryObject_, layerMask, ++queryStamp_, true, queryFound_);
    ContactTest(cb, layerMask);
    return !cb.found.empty();
}

unsigned PhysicsWorld::MovingLayers() {
    if (movingLayersStale_) {
        movingLayers_ = 0;
        for (auto& rb : bodies_) {
            if (rb->inWorld) movingLayers_ |= rb->layerMask;
            for (ColliderShape* cs : rb->triggers)
                if (cs->inWorld) movingLayers_ |= 1u << cs->layer;
        }
        movingLayersStale_ = false;
    }
    return movingLayers_;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    // Kept here as well, because ApplyBodyType hands it to bodies when it sets them up.
    gravity_ = g;
    world_->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        // Set both ways, so that a lookup needs no order: layers 8 and 9 set bit 9 in ignore_[8]
        // and bit 8 in ignore_[9].
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Bullet asks the filter when a pair forms, so existing pairs would go on under the old rule
    // until their entries are added again.
    for (auto& rb : bodies_) Refilter(*rb);
    for (auto& cs : colliders_) Refilter(*cs);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignore_[a] & (1u << b)) != 0;
}

bool PhysicsWorld::InsideStaticSolid(const btVector3& point, const btCollisionObject* self) const {
    struct Finder : btBroadphaseAabbCallback {
        btVector3 point;
        const btCollisionObject* self;
        bool found = false;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            auto* e = static_cast<const PhysicsEntry*>(o->getUserPointer());
            // Only a static solid other than the box itself can hide a face. Once one is found,
            // the remaining candidates are passed over.
            if (found || o == self || !e || e->kind != PhysicsEntry::Kind::Collider || e->trigger) return true;
            if (static_cast<const ColliderShape*>(e)->body) return true;
            btVector3 p = o->getWorldTransform().invXform(point);
            const btCollisionShape* shape = o->getCollisionShape();
            switch (shape->getShapeType()) {
                case BOX_SHAPE_PROXYTYPE: {
                    btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                    found = std::abs(p.x()) <= h.x() && std::abs(p.y()) <= h.y() && std::abs(p.z()) <= h.z();
                    break;
                }
                case SPHERE_SHAPE_PROXYTYPE:
                    found = p.length() <= static_cast<const btSphereShape*>(shape)->getRadius();
                    break;
                case CAPSULE_SHAPE_PROXYTYPE: {
                    auto* c = static_cast<const btCapsuleShape*>(shape);
                    int up = c->getUpAxis();
                    btVector3 q = p;
                    q[up] = std::clamp(q[up], -c->getHalfHeight(), c->getHalfHeight());
                    found = (p - q).length() <= c->getRadius();
                    break;
                }
                default:
                    break;
            }
            return true;
        }
    } finder;
    finder.point = point;
    finder.self = self;
    // The broadphase is asked by bounds, so the point becomes a tiny box; process then tests the
    // exact point against each candidate's shape.
    btVector3 e(1e-4f, 1e-4f, 1e-4f);
    broadphase_->aabbTest(point - e, point + e, finder);
    return finder.found;
}

glm::vec3 PhysicsWorld::CenterOfMass(const RigidbodyBody& rb) const {
    // The Bullet origin already is the centre of mass (see BodyTransform), so no offset is added.
    return ToGlm(rb.body->getWorldTransform().getOrigin());
}
