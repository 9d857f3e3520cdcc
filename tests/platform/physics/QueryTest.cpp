#include "tests/platform/physics/PhysicsFixture.h"

#include <algorithm>

namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, SphereQueriesTestTheExactShapes) {
    // A unit box turned 45 degrees about Y: its bounds reach 0.707 along X and Z, its faces do not.
    auto& box = Box("diamond", {0, 0, 0}, {1, 1, 1});
    box.transform().SetEulerAngles({0, 45, 0});
    GameObject& ballObject = Object("ball", {5, 0, 0});
    auto& ball = Sphere(ballObject, 1);
    ballObject.transform().SetLocalScale({2, 2, 2});  // radius 2 in the world
    // The gap to the nearest surface decides each row. From (0, 2, 0) the box's top face at 0.5 is
    // 1.5 away, so 1.45 misses and 1.55 hits. From x = 2.5 the ball's surface at 5 - 2 = 3 is 0.5
    // away, so 0.45 misses and 0.55 hits.
    struct Case {
        glm::vec3 center;
        float radius;
        bool box, ball;
    } cases[] = {
        {{0.6f, 0, 0.6f}, 0.1f, false, false},  // inside the bounds' corner, outside the box
        {{0.6f, 0, 0}, 0.1f, true, false},      // just inside the turned face's tip
        {{0, 2, 0}, 1.45f, false, false},      {{0, 2, 0}, 1.55f, true, false},
        {{2.5f, 0, 0}, 0.55f, false, true},  // reaches the scaled sphere (world radius 2)
        {{2.5f, 0, 0}, 0.45f, false, false},   {{2.5f, 0, 0}, 2.0f, true, true},
    };
    for (const Case& c : cases) {
        auto hits = Overlap(c.center, c.radius);
        bool hitBox = std::count(hits.begin(), hits.end(), &box) > 0;
        bool hitBall = std::count(hits.begin(), hits.end(), &ball) > 0;
        EXPECT_EQ(hitBox, c.box) << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
        EXPECT_EQ(hitBall, c.ball) << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius), c.box || c.ball);
    }
}

TEST_F(QueryTest, QueriesSeeNewCollidersAndTriggersButNotDisabledOrInactiveOnes) {
    // Created and sized in this frame, before any physics step.
    auto& road = Box("Road", {0, 0, 0}, {4, 1, 4});
    auto& water = Box("Water", {0, 0, 4}, {4, 1, 4}, true);
    auto& sand = Box("Sand", {0, 0, 2}, {4, 1, 4});
    // The point lies on the top faces at the edge between road and water, within sand. Comparing
    // vectors also fixes the order, here that of creation.
    EXPECT_EQ(Overlap({0, 0.5f, 2}, 0.2f), (std::vector<Collider*>{&road, &water, &sand}));

    sand.SetEnabled(false);
    water.gameObject().SetActive(false);
    EXPECT_EQ(Overlap({0, 0.5f, 2}, 0.2f), (std::vector<Collider*>{&road}));
    Steps(1);
    EXPECT_EQ(Overlap({0, 0.5f, 2}, 0.2f), (std::vector<Collider*>{&road}));

    sand.SetEnabled(true);
    water.gameObject().SetActive(true);
    auto hits = Overlap({0, 0.5f, 2}, 0.2f);
    // Size and membership are checked here, which leaves the order after re-enabling open.
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_TRUE(std::count(hits.begin(), hits.end(), &water));
}

TEST_F(QueryTest, LayerMaskSelectsColliderLayersIncludingPartsOfABody) {
    auto& ground = Box("ground", {0, 0, 0}, {4, 1, 4}, false, 3);
    auto& patch = Box("patch", {0, 0, 0}, {4, 1, 4}, true, 5);
    // A body whose two parts sit on different layers.
    GameObject& cart = Object("cart", {0, 0, 0}, 6);
    Body(cart, true);
    auto& hull = Sphere(cart, 0.4f);
    GameObject& flag = Object("flag", {0, 0.5f, 0}, 7, &cart.transform());
    auto& flagCollider = Sphere(flag, 0.2f);
    Steps(1);
    struct Case {
        unsigned mask;
        std::vector<Collider*> expected;
    } cases[] = {
        {Physics::AllLayers, {&ground, &patch, &hull, &flagCollider}},
        {Physics::LayerMask(3), {&ground}},
        {Physics::LayerMask(5) | Physics::LayerMask(7), {&patch, &flagCollider}},
        {Physics::LayerMask(6), {&hull}},
        {Physics::LayerMask(0), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Overlap({0, 0.45f, 0}, 0.1f, c.mask), c.expected) << std::hex << c.mask;

    // Parts of a body and the triggers riding it are found on the layers they move to.
    GameObject& pennant = Object("pennant", {0, 0.5f, 0}, 8, &cart.transform());
    auto& pennantTrigger = Sphere(pennant, 0.2f, true);
    Steps(1);
    EXPECT_EQ(Overlap({0, 0.45f, 0}, 0.1f, Physics::LayerMask(8)), std::vector<Collider*>{&pennantTrigger});
    cart.SetLayer(9);
    pennant.SetLayer(10);
    Steps(1);
    EXPECT_EQ(Overlap({0, 0.45f, 0}, 0.1f, Physics::LayerMask(9)), std::vector<Collider*>{&hull});
    EXPECT_EQ(Overlap({0, 0.45f, 0}, 0.1f, Physics::LayerMask(10)), std::vector<Collider*>{&pennantTrigger});
    EXPECT_TRUE(Overlap({0, 0.45f, 0}, 0.1f, Physics::LayerMask(6) | Physics::LayerMask(8)).empty());
}

TEST_F(QueryTest, MovedStaticCollidersAreSeenWhereTheLastStepPutThem) {
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    box.transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));
    box.size = {4, 1, 1};  // resized too: a static collider that stays put is told so
    box.Refresh();
    Steps(1);
    EXPECT_TRUE(Physics::CheckSphere({11.8f, 0, 0}, 0.1f));
}

// Static colliders are looked at only when told: a move of a parent, a new parent, a new layer and a
// second collider of the same object must all reach the world.
TEST_F(QueryTest, StaticCollidersFollowTheirParentsAndLayers) {
    GameObject& rail = Object("rail", {0, 0, 0});
    GameObject& post = Object("post", {0, 0, 0}, 3, &rail.transform());
    auto& lower = post.AddComponent<BoxCollider>();
    auto& upper = post.AddComponent<BoxCollider>();
    upper.center = {0, 2, 0};
    GameObject& other = Object("other", {20, 0, 0});
    Steps(1);
    rail.transform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Overlap({5, 0, 0}, 0.1f), std::vector<Collider*>{&lower});
    EXPECT_EQ(Overlap({5, 2, 0}, 0.1f), std::vector<Collider*>{&upper});
    post.SetLayer(4);
    Steps(1);
    EXPECT_TRUE(Overlap({5, 0, 0}, 0.1f, Physics::LayerMask(3)).empty());
    EXPECT_EQ(Overlap({5, 0, 0}, 0.1f, Physics::LayerMask(4)), std::vector<Collider*>{&lower});
    post.transform().SetParent(&other.transform(), false);
    Steps(1);
    EXPECT_TRUE(Overlap({5, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Overlap({20, 2, 0}, 0.1f), std::vector<Collider*>{&upper});
    upper.SetEnabled(false);  // the other collider of the object is still watched
    rail.transform().SetPosition({0, 0, 0});
    other.transform().SetPosition({30, 0, 0});
    Steps(1);
    EXPECT_EQ(Overlap({30, 0, 0}, 0.1f), std::vector<Collider*>{&lower});
}

// Static colliders of every size and place are found, however the world keeps them: a long track, a
// collider beyond any ordinary range, one on the edge between two regions, one at negative
// coordinates, one moved a long way; and a query far out sees only what is there.
TEST_F(QueryTest, StaticCollidersAreFoundWhateverTheirSizeAndPlace) {
    auto& track = Box("track", {0, -0.5f, 2000}, {6, 1, 4000});
    auto& far = Box("far", {0, 0, 3e7f}, {1, 1, 1});
    auto& edge = Box("edge", {4, 0, 0}, {0.02f, 0.02f, 0.02f});
    auto& negative = Box("negative", {-0.5f, 5, -0.5f}, {0.2f, 0.2f, 0.2f});
    auto& moved = Box("moved", {0, 5, 10}, {1, 1, 1});
    Steps(3);  // long enough for resting colliders to settle where the broadphase keeps them
    moved.transform().SetPosition({0, 5, 300});
    Steps(1);
    struct Case {
        glm::vec3 center;
        float radius;
        std::vector<Collider*> hits;
    } cases[] = {
        {{0, 0, 3999}, 0.1f, {&track}},
        {{0, 0, 3e7f}, 0.1f, {&far}},
        {{0, 0, -3e7f}, 0.1f, {}},
        {{3.995f, 0, 0}, 0.01f, {&edge}},
        {{4.005f, 0, 0}, 0.01f, {&edge}},
        {{-0.5f, 5, -0.5f}, 0.05f, {&negative}},
        {{0, 5, 10}, 0.1f, {}},
        {{0, 5, 300}, 0.1f, {&moved}},
        {{0, 1e9f, 0}, 0.1f, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.center, c.radius), c.hits) << c.center.x << "," << c.center.y << "," << c.center.z;
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius), !c.hits.empty());
    }
}

}  // namespace
