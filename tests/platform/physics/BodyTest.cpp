/*
 * Builds small scenes of floors, walls and bodies, runs whole physics steps and compares positions
 * and velocities with values worked out from the shapes. The scenes cover resting contact,
 * velocity-driven running, layer pairs that ignore each other, an explosion, a body with a part on
 * a child object, and frozen axes with teleports. Expected resting heights are the floor's top
 * plus the distance from the body's origin down to its lowest point.
 */
#include "tests/platform/physics/PhysicsFixture.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace {

class BodyTest : public PhysicsTest {};

// Overwrites its body's velocity every physics step, as the game's runner does.
class VelocityDriver : public Behaviour {
public:
    // Not owned. It must be set before the next step, because FixedUpdate uses it without a null
    // check.
    Rigidbody* body = nullptr;
    glm::vec3 velocity{0};
    void FixedUpdate() override { body->SetVelocity(velocity); }
};

TEST_F(BodyTest, DynamicBodiesFallAndLandOnAStaticBox) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& ball = Object("ball", {0, 3, 0});
    Body(ball);
    Sphere(ball, 0.5f);
    GameObject& crate = Object("crate", {3, 2, 0});
    Body(crate).mass = 5;
    crate.AddComponent<BoxCollider>().size = {1, 1, 1};
    Steps(10);
    EXPECT_LT(ball.transform().position().y, 3.0f);
    EXPECT_LT(ball.GetComponent<Rigidbody>()->velocity().y, -1.0f);
    Steps(150);
    // The floor's top is at -0.5 + 0.5 = 0, so the ball of radius 0.5 and the crate one unit high
    // both rest with their centres at 0.5.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0, 0.05f);
    Steps(250);  // and stays there
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate.transform().position().x, 3.0f, 0.01f);
}

TEST_F(BodyTest, VelocityDrivenCapsuleRunsOnTheFloorAndIsHeldAtAWall) {
    // A step lasts 0.02 s, so the racers cover 0.12, 0.4 and 1.2 units in one. The last is more
    // than the capsule's diameter and its wall together (1.1), so a check of end positions alone
    // could miss that wall.
    struct Case {
        float speed, wallThickness;
    } cases[] = {{6, 1}, {20, 0.2f}, {60, 0.1f}};
    for (const Case& c : cases) {
        // A floor of flush patches: their seams must not throw the racer up.
        for (int i = 0; i < 8; ++i) Box("patch", {0, -0.5f, 2.5f + 5 * i}, {4, 1, 5});
        // Half the thickness is added to the centre so that the near face stays at z = 20 in each
        // case, and a capsule of radius 0.5 stops at 19.5.
        Box("wall", {0, 1, 20 + c.wallThickness / 2}, {4, 2, c.wallThickness});
        GameObject& racer = Object("racer", {0.25f, 0, 2});
        auto& rb = Body(racer);
        rb.SetConstraints(FreezePositionX | FreezeRotation);
        auto& capsule = racer.AddComponent<CapsuleCollider>();
        // Half the height puts the capsule's bottom at the object's origin, so the object's y
        // reads directly as its height above the floor.
        capsule.center = {0, 1, 0};
        capsule.radius = 0.5f;
        capsule.height = 2;
        auto& driver = racer.AddComponent<VelocityDriver>();
        driver.body = &rb;
        driver.velocity = {1, 0, c.speed};  // x is frozen
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 300; ++i) {
            Steps(1);
            float y = racer.transform().position().y;
            if (i > 10) lowest = std::min(lowest, y), highest = std::max(highest, y);
            // The driver overwrites the whole velocity, so without this copy each step would put
            // the fall speed back to the old y.
            driver.velocity.y = rb.velocity().y;  // keep what gravity made of it
        }
        glm::vec3 p = racer.transform().position();
        EXPECT_NEAR(p.z, 19.5f, 0.06f) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(p.x, 0.25f);
        EXPECT_GT(lowest, -0.05f) << "sank into the floor at speed " << c.speed;
        EXPECT_LT(highest, 0.05f) << "bounced off the floor at speed " << c.speed;
        glm::quat q = racer.transform().rotation();
        // A quaternion and its negative are the same rotation, so the sign of w does not count.
        EXPECT_FLOAT_EQ(std::abs(q.w), 1.0f);
        for (GameObject* go : engine.Objects()) GameObject::Destroy(*go);
        Steps(1);
    }
}

TEST_F(BodyTest, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Box("ghostFloor", {0, -0.5f, 0}, {10, 1, 10}, false, 9);
    Box("floor", {0, -5.5f, 0}, {10, 1, 10}, false, 10);
    GameObject& ball = Object("ball", {0, 1, 0}, 8);
    Body(ball);
    Sphere(ball, 0.5f);
    Steps(200);
    // The upper floor's layer is ignored, so the ball lands on the lower one, whose top is at -5,
    // and rests at -5 + 0.5.
    EXPECT_NEAR(ball.transform().position().y, -4.5f, 0.03f);
}

TEST_F(BodyTest, ExplosionFreesKinematicBlocksAwayFromTheCentreAndNotBeyondItsRadius) {
    glm::vec3 centre(0, 0, 0);
    struct Block {
        glm::vec3 at;
        Rigidbody* rb;
        BoxCollider* box;
    };
    std::vector<Block> blocks;
    for (glm::vec3 at :
         {glm::vec3(0.2f, 0, 0), glm::vec3(0, 0, -0.35f), glm::vec3(-0.3f, 0.1f, 0.1f), glm::vec3(1.5f, 0, 0)}) {
        GameObject& go = Object("block", at);
        auto& rb = Body(go, true, false);
        auto& box = go.AddComponent<BoxCollider>();
        box.size = {0.1f, 0.1f, 0.1f};
        box.SetEnabled(false);
        blocks.push_back({at, &rb, &box});
    }
    Steps(3);
    for (Block& b : blocks) EXPECT_EQ(b.rb->transform().position(), b.at);

    for (Block& b : blocks) {
        b.rb->SetKinematic(false);
        b.box->SetEnabled(true);
        b.rb->AddExplosionForce(4, centre, 0.5f, 0.5f);
    }
    std::vector<glm::vec3> v;
    for (Block& b : blocks) v.push_back(b.rb->velocity());
    for (size_t i = 0; i < 3; ++i) {
        glm::vec3 out = blocks[i].at - centre;
        // Only the horizontal part is compared with the way out, because the upwards modifier
        // tilts the whole push.
        EXPECT_GT(glm::dot(glm::vec3(v[i].x, 0, v[i].z), glm::vec3(out.x, 0, out.z)), 0) << i;
        EXPECT_GT(v[i].y, 0) << i << ": the upwards modifier lifts";
    }
    // Block 1 is 0.35 away and gets 4 * (1 - 0.35 / 0.5) = 1.2, half of what block 0 gets.
    EXPECT_GT(glm::length(v[0]), glm::length(v[1])) << "nearer blocks get more";
    EXPECT_EQ(v[3], glm::vec3(0));
    // Falloff: the block 0.2 from the centre receives 4 * (1 - 0.2 / 0.5) along (0.2, 0.5, 0), per unit mass.
    EXPECT_NEAR(glm::length(v[0]), 2.4f, 1e-3f);
    EXPECT_NEAR(v[0].y / v[0].x, 2.5f, 1e-3f);

    Steps(10);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(glm::length(blocks[i].rb->transform().position() - centre), glm::length(blocks[i].at)) << i;
    EXPECT_EQ(blocks[3].rb->transform().position(), blocks[3].at);
}

TEST_F(BodyTest, BodyWithSeveralCollidersRestsOnItsLowestPart) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& cart = Object("cart", {0, 2, 0});
    // The cart stands on a single sphere, so it could tip over if it were free to turn.
    Body(cart).SetConstraints(FreezeRotation);
    cart.AddComponent<BoxCollider>().size = {1, 0.5f, 1};
    GameObject& wheel = Object("wheel", {0, 1.5f, 0}, 0, &cart.transform());  // half a unit below the box
    Sphere(wheel, 0.25f);
    Steps(150);
    // The wheel's bottom (0.75 below the root) touches the floor.
    EXPECT_NEAR(cart.transform().position().y, 0.75f, 0.03f);
    EXPECT_NEAR(wheel.transform().position().y, 0.25f, 0.03f);
}

TEST_F(BodyTest, SettingsAndTeleports) {
    // Without gravity a body keeps its velocity; a frozen axis never moves; a Transform set by game code
    // moves the body there.
    GameObject& go = Object("drone", {0, 5, 0});
    auto& rb = Body(go, false, false);
    Sphere(go, 0.5f);
    rb.SetConstraints(FreezePositionY);
    rb.SetVelocity({0, 3, 2});
    // The constraint was set first, so the 3 along the frozen y axis is dropped at once, before
    // any step.
    EXPECT_EQ(rb.velocity(), glm::vec3(0, 0, 2));
    Steps(50);
    EXPECT_NEAR(go.transform().position().z, 2.0f, 1e-3f);
    EXPECT_EQ(go.transform().position().y, 5.0f);
    go.transform().SetPosition({0, 5, -10});
    Steps(50);
    // The teleport keeps the velocity: another second at 2 units per second leads from -10 to -8.
    EXPECT_NEAR(go.transform().position().z, -8.0f, 1e-3f);

    // Switching gravity back on makes it fall once the axis is free.
    rb.SetConstraints(FreezeNone);
    rb.useGravity = true;
    Steps(10);
    EXPECT_LT(go.transform().position().y, 4.9f);
}

}  // namespace
