#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine, since members are built in order and destroyed in reverse: the
    // engine exists before the object and outlives these references.
    GameObject& object = GameObject::Create("Camera");
    Camera& camera = object.AddComponent<Camera>();
    const glm::vec2 screen{540, 960};
};

TEST_F(CameraTest, WorldToScreenUsesTopLeftPixelsAndForwardDistance) {
    object.transform().SetPosition({0, 0, -10});
    struct Case {
        glm::vec3 world;
        int dx, dy;  // expected side of the centre: -1, 0, +1
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 10},
        {{2, 0, 0}, 1, 0, 10},   // right of the camera: right on screen
        {{0, 2, 0}, 0, -1, 10},  // above: nearer the top, smaller y
        {{0, 0, -20}, 0, 0, -10},
    };
    for (const Case& c : cases) {
        glm::vec3 p = camera.WorldToScreenPoint(c.world, screen);
        // Half a pixel either way counts as the centre, so rounding does not turn a 0 into a side.
        auto side = [](float v, float centre) { return v > centre + 0.5f ? 1 : v < centre - 0.5f ? -1 : 0; };
        EXPECT_EQ(side(p.x, screen.x / 2), c.dx) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_EQ(side(p.y, screen.y / 2), c.dy) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(p.z, c.distance, 1e-3f);
    }
    // The top edge of a 60 degree view at distance 10 is 10 * tan(30°) above the axis.
    glm::vec3 top = camera.WorldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 0}, screen);
    EXPECT_NEAR(top.y, 0, 0.01f);
}

TEST_F(CameraTest, ScreenPointToRayGoesBackThroughTheWorldPoint) {
    object.transform().SetPosition({3, 2, -6});
    object.transform().SetEulerAngles({20, 35, 0});
    // The view covers part of the screen, so both directions must apply the same offset and scale
    // for the round trip to close.
    camera.rect = {0.25f, 0.1f, 0.5f, 0.8f};
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(4, 1, 3), glm::vec3(-1, 3, 8)}) {
        glm::vec3 s = camera.WorldToScreenPoint(world, screen);
        ASSERT_GT(s.z, 0);
        Ray ray = camera.ScreenPointToRay(glm::vec2(s), screen);
        glm::vec3 toPoint = world - ray.origin;
        // What remains after removing the part along the ray is the point's distance from the
        // ray's line; the dot product below rules out a ray pointing backwards.
        glm::vec3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(off), 1e-3f);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    GameObject& second = GameObject::Create("Second");
    Camera& tagged = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    second.tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &tagged);
    second.SetActive(false);
    EXPECT_EQ(Camera::main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The scale a camera draws at: its render scale, lowered on a screen where that would give more than
// its most pixels, never below a quarter.
TEST_F(CameraTest, ThePixelBudgetLowersTheRenderScaleOnLargerScreensOnly) {
    struct Case {
        float renderScale;
        int renderPixels;
        glm::ivec2 size;
        float scale;
    };
    const Case cases[] = {
        {0.5f, 0, {1080, 1920}, 0.5f},         // no budget
        {0.5f, 129600, {540, 960}, 0.5f},      // 270 x 480: within it
        {0.5f, 129600, {1080, 1920}, 0.25f},   // the same 270 x 480 on four times the pixels
        {0.5f, 129600, {720, 1280}, 0.375f},   // 270 x 480 again
        {0.5f, 129600, {360, 640}, 0.5f},      // a smaller screen keeps the scale
        {1.0f, 129600, {4320, 7680}, 0.25f},   // never below a quarter
        {3.0f, 0, {540, 960}, 1.0f},           // never above the screen
    };
    for (const Case& c : cases) {
        camera.renderScale = c.renderScale;
        camera.renderPixels = c.renderPixels;
        EXPECT_NEAR(camera.ScaleFor(c.size), c.scale, 1e-4f)
            << c.renderScale << " within " << c.renderPixels << " on " << c.size.x << "x" << c.size.y;
    }
}

}  // namespace
