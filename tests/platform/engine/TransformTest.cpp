/*
 * Checks the maths of Transform and the component lookups on GameObject. The pose tests set local
 * or world values, change the hierarchy and compare the results with hand-worked numbers or with a
 * second calculation made from local values alone. The lookup tests vary which objects are active
 * and which components exist, because both decide what a search returns. Objects are created
 * without naming an engine, so the fixture's engine has to exist first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"

namespace {

// Compares each component with an absolute tolerance of 1e-4, since rotations leave rounding
// errors that an exact comparison would report.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, EulerAnglesFollowTheYawPitchRollConvention) {
    struct Case {
        glm::vec3 euler, forward, up;
    };
    // In the last case pitch 30 and yaw 45 give forward = (sin 45 * cos 30, -sin 30, cos 45 * cos
    // 30) = (0.6124, -0.5, 0.6124).
    Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll
        {{30, 45, 0}, {0.6124f, -0.5f, 0.6124f}, {0.3536f, 0.866f, 0.3536f}},
    };
    auto& t = GameObject::Create().transform();
    // One transform serves all cases, so each set must fully replace the angles before it. At
    // pitch 90 yaw and roll turn about the same axis and many triples describe the same rotation;
    // the round trip still expects the one with both at zero.
    for (auto& c : cases) {
        t.SetLocalEulerAngles(c.euler);
        ExpectNear(t.forward(), c.forward, "forward");
        ExpectNear(t.up(), c.up, "up");
        ExpectNear(t.localEulerAngles(), c.euler, "euler round trip");
    }
}

TEST_F(TransformTest, ParentingWithAndWithoutKeepingTheWorldPosition) {
    auto& parent = GameObject::Create("P").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("C").transform();
    child.SetPosition({0, 0, 5});

    // Keeping the world pose means new local values. The offset (-10,0,5) turned back by yaw 90 is
    // (-5,0,-10), and halved for the parent's scale it gives a local position of (-2.5,0,-5) with
    // a local scale of 0.5.
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {0, 0, 5}, "world position kept");
    ExpectNear(child.lossyScale(), {1, 1, 1}, "world scale kept");
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), {0, 0, 5}, "kept again when detached");

    // After detaching, local and world position are both (0,0,5). This time the local value is
    // kept and the world position moves.
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {0, 0, 5}, "local kept");
    ExpectNear(child.position(), {20, 0, 0}, "moves with the parent: yaw 90 and scale 2 turn (0,0,5) into (10,0,0)");
    parent.SetPosition({0, 0, 0});
    ExpectNear(child.position(), {10, 0, 0}, "follows the parent");
    // The child already sits below the parent, so this would close a loop in the hierarchy and is
    // refused.
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);
}

// World values are kept between queries; every kind of change above an object must still reach it.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    auto& root = GameObject::Create("Root").transform();
    auto& mid = GameObject::Create("Mid", &root).transform();
    auto& leaf = GameObject::Create("Leaf", &mid).transform();
    auto& other = GameObject::Create("Other").transform();
    other.SetPosition({0, 50, 0});
    mid.SetLocalPosition({1, 0, 0});
    leaf.SetLocalPosition({0, 0, 2});
    // The leaf's world values computed from the local values alone, without anything kept.
    auto expected = [&] {
        glm::mat4 m(1);
        glm::quat q(1, 0, 0, 0);
        glm::vec3 s(1);
        std::vector<const Transform*> chain;
        // Walks up from the leaf and inserts at the front, so the chain runs from the topmost
        // ancestor down, the order in which the matrices must be multiplied. The parents are read
        // afresh on each call, so re-parenting is followed.
        for (const Transform* t = &leaf; t; t = t->parent()) chain.insert(chain.begin(), t);
        for (const Transform* t : chain) {
            m = m * glm::translate(glm::mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                glm::scale(glm::mat4(1), t->localScale());
            q = glm::normalize(q * t->localRotation());
            // Scales are multiplied per component without regard to rotation, which is the value
            // lossyScale is compared with.
            s *= t->localScale();
        }
        return std::tuple{glm::vec3(m[3]), q, s};
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other: each starts from the hierarchy the previous one left, so
    // moving an entry changes what the later ones test.
    Change changes[] = {
        {"root moved", [&] { root.SetPosition({5, 0, 0}); }},
        {"root turned", [&] { root.SetLocalEulerAngles({0, 90, 0}); }},
        {"root turned by quaternion", [&] { root.SetRotation(glm::angleAxis(0.3f, glm::vec3(1, 0, 0))); }},
        {"root scaled", [&] { root.SetLocalScale({2, 3, 2}); }},
        {"middle moved locally", [&] { mid.SetLocalPosition({0, 4, 0}); }},
        {"middle turned locally", [&] { mid.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1))); }},
        {"middle re-parented keeping its local values", [&] { mid.SetParent(&other, false); }},
        {"middle re-parented keeping its world pose", [&] { mid.SetParent(&root, true); }},
        {"middle detached", [&] { mid.SetParent(nullptr, false); }},
        {"leaf moved in world space", [&] { leaf.SetPosition({7, 7, 7}); }},
    };
    for (auto& c : changes) {
        (void)leaf.position();  // the leaf's world values are now kept
        // Taken after the read above, so it belongs to values already kept. A change that failed
        // to reach the leaf would show up as an old pose and an unchanged version.
        const uint64_t before = leaf.worldVersion();
        c.apply();
        auto [position, rotation, scale] = expected();
        ExpectNear(leaf.position(), position, c.what);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1; hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(leaf.rotation(), rotation)), 1.0f, 1e-5f) << c.what;
        ExpectNear(leaf.lossyScale(), scale, c.what);
        EXPECT_NE(leaf.worldVersion(), before) << c.what;
    }
    const uint64_t settled = leaf.worldVersion();
    (void)leaf.localToWorldMatrix();
    other.SetPosition({9, 9, 9});  // the middle's parent before, not above the leaf any more
    EXPECT_EQ(leaf.worldVersion(), settled) << "queries and changes elsewhere leave the kept values alone";
}

TEST_F(TransformTest, LookAtAndLookRotation) {
    auto& t = GameObject::Create().transform();
    // From the origin the target point is also the look direction. The targets lie 3 and 5 units
    // away while forward is expected to have length 1.
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -3});
    ExpectNear(t.forward(), {0, 0, -1}, "looks back");
    ExpectNear(t.up(), {0, 1, 0}, "up hint kept");
    t.LookAt({0, 5, 0});
    ExpectNear(t.forward(), {0, 1, 0}, "looks straight up even though it is parallel to the hint");
    glm::quat id = Transform::LookRotation({0, 0, 0});
    EXPECT_EQ(id, glm::quat(1, 0, 0, 0)) << "a zero direction gives the identity";
}

TEST_F(TransformTest, ActiveInHierarchyAndComponentLookups) {
    struct A : Behaviour {};
    struct B : Behaviour {};
    auto& root = GameObject::Create("Root");
    root.AddComponent<A>();
    auto& mid = GameObject::Create("Mid", &root.transform());
    auto& leaf = GameObject::Create("Leaf", &mid.transform());
    leaf.AddComponent<B>();
    EXPECT_EQ(leaf.GetComponentInParent<A>(), root.GetComponent<A>());
    EXPECT_EQ(root.GetComponentInChildren<B>(), leaf.GetComponent<B>());
    // Switches off only the object in the middle. The leaf keeps its own flag but counts as
    // inactive, and searches skip it unless their argument asks for inactive objects too.
    mid.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_EQ(root.GetComponentInChildren<B>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<B>(true), leaf.GetComponent<B>());
    EXPECT_EQ(engine.FindObjectsOfType<B>().size(), 0u);
    EXPECT_EQ(engine.FindObjectsOfType<B>(true).size(), 1u);
    EXPECT_THROW(leaf.SetLayer(32), std::out_of_range);
}

TEST_F(TransformTest, ComponentLookupsFollowAddedAndDestroyedComponents) {
    // Not a Behaviour itself, so a search for it has to find a component by an additional base
    // class.
    struct Tinted {
        virtual ~Tinted() = default;
    };
    struct A : Behaviour {};
    struct B : Behaviour, Tinted {};
    auto& go = GameObject::Create("Go");
    auto& a = go.AddComponent<A>();
    EXPECT_EQ(go.GetComponent<A>(), &a);
    EXPECT_EQ(go.GetComponent<B>(), nullptr);
    EXPECT_EQ(go.GetComponent<Tinted>(), nullptr);
    // The failed lookups above matter: had a miss been remembered, B and Tinted would not be found
    // after this addition.
    auto& b = go.AddComponent<B>();
    EXPECT_EQ(go.GetComponent<B>(), &b);
    // The cast is needed because the Tinted part of b may have a different address from b itself.
    EXPECT_EQ(go.GetComponent<Tinted>(), static_cast<Tinted*>(&b)) << "an interface finds the object that has it";
    EXPECT_EQ(go.GetComponents<Behaviour>(), (std::vector<Behaviour*>{&a, &b}));
    GameObject::Destroy(b);
    EXPECT_EQ(go.GetComponent<B>(), nullptr) << "a component marked for destruction is not found";
    EXPECT_EQ(go.GetComponents<Behaviour>(), (std::vector<Behaviour*>{&a}));
    // The component is only marked before this step, so the reference b must not be used from here
    // on.
    engine.Step();
    EXPECT_EQ(go.GetComponent<Tinted>(), nullptr);
    EXPECT_EQ(go.GetComponent<A>(), &a);
}

}  // namespace
