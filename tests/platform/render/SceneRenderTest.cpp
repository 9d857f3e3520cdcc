/*
 * Renders small scenes offscreen and judges them by the colours of single pixels, by counts of
 * drawn pixels and by the renderer's own statistics. The fixture gives each test a camera at z =
 * -5 looking along +Z over a black background. A test places shapes with Box, advances the engine
 * one step, and reads the picture that Shoot returns, whose rows run from the top down. Where the
 * picture alone cannot tell how it was made, the current renderer is cast to GlRenderer and its
 * stats are read. The last two tests draw the same scene with and without the kept still picture
 * and compare the two byte for byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleVisual.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/render/OffscreenFixture.h"

namespace {

// Pure channels, so that without a light in the scene a test can expect exactly 255 or 0 in the
// picture rather than a range.
const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class SceneRenderTest : public OffscreenTest {
protected:
    // The camera object already exists here: the member initialisers below make it after the base
    // class is constructed and before SetUp runs.
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // here before going on.
        if (IsSkipped()) return;
        cameraObject.transform().SetPosition({0, 0, -5});
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
    }
    // Makes a shape one unit across, centred on `at`. The object comes back by reference so that a
    // test can scale, mirror, reparent or destroy it afterwards.
    GameObject& Box(glm::vec3 at, glm::vec4 color, PrimitiveType shape = PrimitiveType::Box) {
        GameObject& o = GameObject::Create(PrimitiveMesh::Name(shape));
        o.transform().SetPosition(at);
        o.AddComponent<MeshRenderer>(shape, color);
        return o;
    }
    static constexpr int cx = kWidth / 2, cy = kHeight / 2;
    // Declared before `camera`, whose initialiser adds a component to this object; members are
    // initialised in the order they are declared.
    GameObject& cameraObject = GameObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
};

TEST_F(SceneRenderTest, ARedBoxInFrontOfTheCameraIsRedAtTheCentreAndUpIsUpInThePicture) {
    Box({0, 0, 0}, kRed);
    // At half size this box spans 1.35 to 1.85 in height, well clear of the red one, which ends at
    // 0.5.
    Box({0, 1.6f, 0}, kGreen).transform().SetLocalScale(glm::vec3(0.5f));
    engine.Step();
    Picture p = Shoot();
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    EXPECT_EQ(p.at(cx, cy), glm::ivec3(255, 0, 0));
    // 1.6 units above the axis at 5 units with a 60 degree view: 0.55 of the way from the centre to the top.
    EXPECT_EQ(p.at(cx, cy - static_cast<int>(0.55f * cy)), glm::ivec3(0, 255, 0));
    // The same distance below the centre must be empty: a picture read upside down would have the
    // green box here.
    EXPECT_EQ(p.at(cx, cy + static_cast<int>(0.55f * cy)), glm::ivec3(0, 0, 0));
    EXPECT_EQ(p.at(5, 5), glm::ivec3(0, 0, 0));
}

// A render scale draws the scene into fewer pixels, stretched to the whole screen; the UI over it keeps
// the screen's own pixels.
TEST_F(SceneRenderTest, AtAHalfRenderScaleTheSceneFillsTheScreenAndTheUiStaysSharp) {
    camera.renderScale = 0.5f;
    Box({0, 0, 0}, kRed);
    GameObject& canvasObject = GameObject::Create("Canvas");
    // With the window's own size as reference, one canvas unit is one screen pixel, which the
    // one-pixel bar below relies on.
    canvasObject.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    GameObject& bar = GameObject::Create("Bar", &canvasObject.transform());
    bar.AddComponent<Image>().color = {0, 0, 1, 1};
    RectTransform& r = RectTransform::Of(bar);
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {1, 40};  // one pixel wide
    // Column 41 is odd on purpose: at half scale, columns 40 and 41 would come from the same scene
    // pixel (both halve to 20), so a bar drawn with the scene would spill into column 40.
    r.SetAnchoredPosition({41, 0});
    engine.Step();
    Picture p = Shoot();
    EXPECT_EQ(p.at(cx, cy), glm::ivec3(255, 0, 0)) << "the box at the centre";
    EXPECT_EQ(p.at(5, 5), glm::ivec3(0, 0, 0));
    EXPECT_EQ(p.at(kWidth - 3, kHeight - 3), glm::ivec3(0, 0, 0)) << "the far corner is the scene's, not empty";
    // Ten rows up from the bottom edge, inside the bar's height of 40.
    const int row = kHeight - 10;
    EXPECT_EQ(p.at(41, row), glm::ivec3(0, 0, 255));
    EXPECT_EQ(p.at(40, row), glm::ivec3(0, 0, 0)) << "the UI's edge is not stretched";
    EXPECT_EQ(p.at(42, row), glm::ivec3(0, 0, 0));
}

// The camera looks level, so the horizon colour belongs at the middle row. Sky and ground are
// tested only by how far they differ from it, which leaves their exact colours free to change.
TEST_F(SceneRenderTest, TheSkyIsAGradientFromTopToHorizonToGround) {
    camera.clearFlags = CameraClearFlags::Skybox;
    engine.Step();
    Picture p = Shoot();
    glm::ivec3 top = p.at(cx, 1), middle = p.at(cx, cy), bottom = p.at(cx, kHeight - 2);
    // Turns a colour of 0 to 1 into the bytes a picture holds, rounded to the nearest: 0.5 becomes
    // 128.
    auto byte = [](glm::vec4 c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); };
    EXPECT_TRUE(Near(middle, byte(camera.skyHorizonColor), 8)) << middle;
    // Sum of the differences over the three channels, so a shift of 20 in each counts as 60.
    auto distance = [](glm::ivec3 a, glm::ivec3 b) {
        return glm::abs(a - b).x + glm::abs(a - b).y + glm::abs(a - b).z;
    };
    EXPECT_GT(distance(top, middle), 60) << top << " vs " << middle;
    EXPECT_GT(distance(bottom, middle), 30) << bottom << " vs " << middle;
    EXPECT_GT(distance(p.at(cx, cy / 2), top), 10) << "the colour changes on the way up, not in one step";
}

// Goes through each way of hiding a box, one at a time. Each is undone before the next, so that a
// black centre has only one possible cause.
TEST_F(SceneRenderTest, OnlyActiveObjectsWithEnabledRenderersAreDrawn) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& box = Box({0, 0, 0}, kRed);
    box.transform().SetParent(&parent.transform());
    // Steps the engine before each picture, so that every state is seen after a full frame has
    // passed with it.
    auto centre = [&] {
        engine.Step();
        return Shoot().at(cx, cy);
    };
    EXPECT_EQ(centre(), glm::ivec3(255, 0, 0));
    box.SetActive(false);
    EXPECT_EQ(centre(), glm::ivec3(0, 0, 0)) << "inactive object";
    box.SetActive(true);
    parent.SetActive(false);
    EXPECT_EQ(centre(), glm::ivec3(0, 0, 0)) << "inactive parent";
    parent.SetActive(true);
    box.GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(centre(), glm::ivec3(0, 0, 0)) << "disabled renderer";
    box.GetComponent<MeshRenderer>()->SetEnabled(true);
    EXPECT_EQ(centre(), glm::ivec3(255, 0, 0)) << "shown again";
    box.SetLayer(5);
    // Clears bit 5 alone, so layer 5 is left out and all the other layers stay visible.
    camera.cullingMask = ~(1u << 5);
    EXPECT_EQ(centre(), glm::ivec3(0, 0, 0)) << "a layer the camera does not see";
    // The mask is opened again first; otherwise the box would be missing anyway and the
    // destruction below would prove nothing.
    camera.cullingMask = ~0u;
    // Only the parent is destroyed: its child has to go with it.
    GameObject::Destroy(parent);
    EXPECT_EQ(centre(), glm::ivec3(0, 0, 0)) << "destroyed";
}

TEST_F(SceneRenderTest, InstancesOfDifferentShapesKeepTheirOwnPlaceAndColour) {
    // Shapes are drawn in batches per shape, so the later batches start part-way into the instance data.
    Box({-1.2f, 0, 0}, kRed, PrimitiveType::Box);
    Box({1.2f, 0, 0}, kBlue, PrimitiveType::Sphere);
    Box({-1.2f, 1.8f, 0}, kGreen, PrimitiveType::Box);
    // A one-sided quad mirrored in x still faces the camera, so it must not be culled.
    Box({1.2f, 1.8f, 0}, {1, 1, 0, 1}, PrimitiveType::Quad).transform().SetLocalScale({-1, 1, 1});
    engine.Step();
    Picture p = Shoot();
    // Gives the picture position of a world point, cut down to whole pixels. Its y is used as a
    // picture row directly, without a flip.
    auto screen = [&](glm::vec3 w) { return glm::ivec2(camera.WorldToScreenPoint(w, glm::vec2(kWidth, kHeight))); };
    struct Case {
        glm::vec3 at;
        glm::ivec3 expected;
    };
    for (const Case& c : {Case{{-1.2f, 0, 0}, {255, 0, 0}}, Case{{1.2f, 0, 0}, {0, 0, 255}},
                          Case{{-1.2f, 1.8f, 0}, {0, 255, 0}}, Case{{1.2f, 1.8f, 0}, {255, 255, 0}}}) {
        glm::ivec2 s = screen(c.at);
        EXPECT_EQ(p.at(s.x, s.y), c.expected) << "at " << c.at.x << ", " << c.at.y;
    }
    // The cast gives null for any other kind of renderer, and the assertion then ends the test
    // before the pointer is used.
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    // Counts instances, not draws or shapes: two boxes, a sphere and a quad make 4.
    EXPECT_EQ(gl->stats().meshes, 4);
}

// Handed over in batches of a few triangles (fewer than one sphere has), the same instances make the
// same picture as in one draw per shape: each batch reads its own instances.
TEST_F(SceneRenderTest, MeshesDrawnInBatchesMakeTheSamePicture) {
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    // A grid of ten columns and six rows, x from -2 to 2.05 and y from -1.5 to 1.5. Odd numbers
    // are spheres and even ones boxes, 30 of each, and the colour follows the column and row, so
    // an instance read from the wrong place shows up as a wrong colour.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>(i % 10) * 0.45f - 2.0f, y = static_cast<float>(i / 10) * 0.6f - 1.5f;
        const glm::vec4 color{static_cast<float>(i % 10) / 9.0f, static_cast<float>(i / 10) / 5.0f, 0.5f, 1};
        GameObject& o = Box({x, y, static_cast<float>(i % 3)}, color, i % 2 ? PrimitiveType::Sphere : PrimitiveType::Box);
        // Every fourth shape is mirrored in x, which turns its triangles' winding round. Those
        // numbers are all even, so only boxes are mirrored and the box batches mix both kinds.
        o.transform().SetLocalScale(glm::vec3(i % 4 == 0 ? -0.4f : 0.4f, 0.4f, 0.4f));
    }
    // Zero turns the splitting off and gives the reference picture, with one draw per shape.
    gl->SetBinLimit(0);
    engine.Step();
    Picture whole = Shoot();
    gl->SetBinLimit(100);
    engine.Step();
    Picture batched = Shoot();
    // The stats are those of the batched picture, the last one drawn. The 30 spheres take a draw
    // each and the boxes at least one more, hence more than 30.
    EXPECT_GT(gl->stats().drawCalls, 30) << "each sphere a draw of its own, the boxes some at a time";
    ASSERT_EQ(whole.rgba.size(), batched.rgba.size());
    EXPECT_TRUE(whole.rgba == batched.rgba);
    // Two empty pictures would be equal too, so at least a quarter of the picture has to be
    // covered.
    EXPECT_GT(whole.Ink(0, 0, kWidth, kHeight, {0, 0, 0}), kWidth * kHeight / 4) << "the shapes are in view";
}

TEST_F(SceneRenderTest, WhatLiesOutsideTheViewIsSkippedButWhatReachesIntoItIsDrawn) {
    Box({0, 0, -10}, kGreen);  // behind the camera
    Box({0, 40, 0}, kGreen);   // far above the view
    // Centred far off to the side, but stretched across the middle of the picture.
    Box({30, 0, 0}, kRed).transform().SetLocalScale({61, 1, 1});
    engine.Step();
    EXPECT_EQ(Shoot().at(cx, cy), glm::ivec3(255, 0, 0));
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    // Only the stretched box is counted; the two green ones must be dropped before drawing, not
    // merely end up off the picture.
    EXPECT_EQ(gl->stats().meshes, 1);
}

// Turns one light round a grey box and reads the face towards the camera. In bytes, 0.8 x 1.2 x
// 255 gives about 245 when lit and 0.8 x 0.2 x 255 about 41 in shade.
TEST_F(SceneRenderTest, LightFacingTheSurfaceBrightensItAndEmissionIgnoresLight) {
    GameObject& box = Box({0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    GameObject& sun = GameObject::Create("Sun");
    Light& light = sun.AddComponent<Light>();
    light.color = glm::vec3(1);
    light.ambientColor = glm::vec3(0.2f);
    auto centre = [&] {
        engine.Step();
        return Shoot().at(cx, cy);
    };
    sun.transform().SetEulerAngles({0, 0, 0});  // shining along +Z, onto the face the camera sees
    glm::ivec3 lit = centre();
    sun.transform().SetEulerAngles({0, 180, 0});  // shining at the camera: that face is in shade
    glm::ivec3 shaded = centre();
    EXPECT_TRUE(Near(lit, glm::ivec3(245, 245, 245), 12)) << lit;    // 0.8 x (0.2 ambient + 1 sun), clamped
    EXPECT_TRUE(Near(shaded, glm::ivec3(41, 41, 41), 6)) << shaded;  // 0.8 x 0.2 ambient
    // The sun still shines at the camera, so the face would be at 41 without this; fully emissive
    // it shows 0.8 x 255 = 204.
    box.GetComponent<MeshRenderer>()->material.emissive = 1;
    EXPECT_TRUE(Near(centre(), glm::ivec3(204, 204, 204), 3)) << "emissive shows its own colour";
}

TEST_F(SceneRenderTest, FogAndTransparency) {
    GameObject& far = Box({0, 0, 95}, kRed);
    // Thirty units deep around z = 95, so the face the camera sees is at z = 80, which is 85 units
    // from the camera at -5. Fog then leaves 15% of the red (38) and adds 85% of the blue (217).
    far.transform().SetLocalScale(glm::vec3(30));
    camera.fog = true;
    camera.fogColor = {0, 0, 1, 1};
    camera.fogStart = 0;
    camera.fogEnd = 100;
    engine.Step();
    glm::ivec3 fogged = Shoot().at(cx, cy);
    EXPECT_TRUE(Near(fogged, glm::ivec3(38, 0, 217), 6)) << "85 of 100 units into the fog: " << fogged;

    // Fog is off for the second half, so that only the quad's alpha mixes the colours: half of 255
    // blue over red gives about 128 of each.
    camera.fog = false;
    GameObject& glass = Box({0, 0, -2}, {0, 0, 1, 0.5f}, PrimitiveType::Quad);
    glass.GetComponent<MeshRenderer>()->material.transparent = true;
    engine.Step();
    EXPECT_TRUE(Near(Shoot().at(cx, cy), glm::ivec3(128, 0, 128), 3)) << "half blue over red";
}

TEST_F(SceneRenderTest, AnOverlayShowsThroughWhatStandsBeforeItAndOverlaysHideEachOtherByDepth) {
    Box({0, 0, -1}, kBlue);  // nearer than both overlays
    GameObject& far = Box({0, 0, 2}, kRed);
    // Shifted by half its width, this box begins at x = 0. Left of the centre only the red overlay
    // is seen; right of it the two overlap and the green one is nearer.
    GameObject& near = Box({0.5f, 0, 1}, kGreen);
    far.GetComponent<MeshRenderer>()->material.overlay = true;
    near.GetComponent<MeshRenderer>()->material.overlay = true;
    engine.Step();
    Picture p = Shoot();
    EXPECT_EQ(p.at(cx - 12, cy), glm::ivec3(255, 0, 0)) << "the overlay over the opaque box before it";
    EXPECT_EQ(p.at(cx + 6, cy), glm::ivec3(0, 255, 0)) << "the nearer overlay over the farther one";
}

TEST_F(SceneRenderTest, APlayingParticleEffectShowsItsSprites) {
    GameObject& puff = GameObject::Create("Puff");
    auto& effect = puff.AddComponent<ParticleEffect>();
    effect.duration = 5;
    auto& visual = puff.AddComponent<ParticleVisual>();
    visual.burst = true;
    visual.maxParticles = 30;
    // As long as the effect itself, so that no particle dies before the pictures are taken and the
    // full burst of 30 can be counted.
    visual.lifetime = 5;
    // Slow and without gravity, so the sprites are still close to the middle one step after the
    // start.
    visual.startSpeed = 0.5f;
    visual.gravity = glm::vec3(0);
    visual.startSize = visual.endSize = 1.0f;
    visual.startColor = visual.endColor = {1, 1, 0, 1};
    engine.Step();
    glm::ivec3 black(0);
    EXPECT_EQ(Shoot().Ink(0, 0, kWidth, kHeight, black), 0) << "not playing: nothing";
    effect.Play();
    engine.Step();
    Picture p = Shoot();
    EXPECT_GT(p.Ink(cx - 30, cy - 30, cx + 30, cy + 30, black), 500);
    EXPECT_EQ(p.Ink(0, 0, 20, 20, black), 0) << "the sprites stay near the emitter";
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    EXPECT_EQ(gl->stats().particles, 30);
    effect.Stop();
    engine.Step();
    EXPECT_EQ(Shoot().Ink(0, 0, kWidth, kHeight, black), 0) << "stopped";
}

}  // namespace

// The still part of a scaled view is kept while nothing in it changes, and whatever changes in it (moved,
// recoloured, hidden, disabled, on a layer the camera leaves out, destroyed) shows at once, as drawing
// everything would show it; what moves is drawn over it every frame, hidden where the still part is nearer.
TEST_F(SceneRenderTest, TheKeptStillPartOfTheViewShowsEveryChangeAtOnce) {
    // Each entry pairs a name for the messages with an edit of the still box. The name "destroyed"
    // also steers the clean-up at the end of the loop.
    const std::vector<std::pair<std::string, std::function<void(GameObject&)>>> changes = {
        {"moved", [](GameObject& o) { o.transform().SetPosition({0.3f, 0.2f, 0}); }},
        {"recoloured", [](GameObject& o) { o.GetComponent<MeshRenderer>()->material.color = kGreen; }},
        {"hidden", [](GameObject& o) { o.SetActive(false); }},
        {"disabled", [](GameObject& o) { o.GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"left out", [](GameObject& o) { o.SetLayer(5); }},
        {"destroyed", [](GameObject& o) { GameObject::Destroy(o); }},
    };
    camera.renderScale = 0.5f;
    // Layer 5 is left out from the start, so in that case it is the box that changes and not the
    // camera.
    camera.cullingMask = ~(1u << 5);
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    GameObject& front = Box({0, 0, -1.2f}, kBlue);  // moves in front of the still box
    front.transform().SetLocalScale(glm::vec3(0.3f));
    GameObject& behind = Box({0, 0, 2}, {1, 1, 0, 1});  // moves behind it, showing around it
    behind.transform().SetLocalScale(glm::vec3(3));
    for (const auto& [what, change] : changes) {
        GameObject& still = Box({0, 0, 0}, kRed);
        // Runs long enough for the red box to count as still, while the other two shift by 0.01
        // every frame so that they never do.
        for (int i = 0; i < static_cast<int>(GlRenderer::kSteadyFrames) + 2; ++i) {
            const float x = 0.01f * static_cast<float>(i % 2);
            front.transform().SetPosition({x, 0, -1.2f});
            behind.transform().SetPosition({-x, 0, 2});
            engine.Step();
        }
        // Without this the comparison below could pass with nothing kept at all, just by drawing
        // everything twice.
        ASSERT_GT(gl->stats().stillMeshes, 0) << what << ": the still box is kept";
        const Picture before = Shoot();
        EXPECT_EQ(before.at(cx, cy), glm::ivec3(0, 0, 255)) << what << ": the mover in front";
        // A twelfth of the height is about 0.17 of the way from the centre to the edge. The small
        // blue box ends at about 0.07 and the red one at about 0.19, so red must show between
        // them, before the yellow box.
        EXPECT_EQ(before.at(cx, cy + kHeight / 12), glm::ivec3(255, 0, 0)) << what << ": the still box before the other";
        change(still);
        // One step only: the change has to show in the very next frame, not after the scene has
        // settled again.
        engine.Step();
        const Picture kept = Shoot();
        // No step lies between the two pictures, so the scene is the same and only the way it is
        // drawn differs.
        gl->keepStillPicture = false;
        const Picture whole = Shoot();
        gl->keepStillPicture = true;
        EXPECT_EQ(kept.rgba, whole.rgba) << what;
        // Guards against an edit that changes no pixel, which would make the equality above say
        // nothing.
        EXPECT_NE(kept.rgba, before.rgba) << what;
        // In the last case the box is already gone, and its reference must not be used again. The
        // others are removed here so that the next round starts without them.
        if (what != "destroyed") GameObject::Destroy(still);
        engine.Step();
    }
}

// Over a kept still part, the screen's picture is laid again only where what moves is and where it was
// the frame before: a mover that jumps from one side to the other leaves nothing behind.
TEST_F(SceneRenderTest, WhatMovesOverTheKeptStillPartLeavesNothingWhereItWas) {
    camera.renderScale = 0.5f;
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    // The bar lies between y = -1.75 and -1.25, below everywhere the mover goes, and gives the
    // renderer something still to keep.
    Box({0, -1.5f, 0}, kRed).transform().SetLocalScale({4, 0.5f, 1});
    GameObject& mover = Box({0, 0, 0}, kBlue);
    mover.transform().SetLocalScale(glm::vec3(0.4f));
    for (int i = 0; i < static_cast<int>(GlRenderer::kSteadyFrames) + 8; ++i) {
        // The side changes every frame and the height goes through three values, so the mover
        // visits six places, none the same as the frame before.
        mover.transform().SetPosition({i % 2 ? 1.2f : -1.2f, 0.1f * static_cast<float>(i % 3), 0});
        engine.Step();
        // The first frames only let the bar settle; the last four are checked.
        if (i < static_cast<int>(GlRenderer::kSteadyFrames) + 4) continue;
        ASSERT_GT(gl->stats().stillMeshes, 0) << "the red bar is kept";
        // Read before the pictures below, since those draw again and the numbers would then be
        // theirs.
        ASSERT_GT(gl->stats().screenPixels, 0);
        EXPECT_LT(gl->stats().screenPixels, kWidth * kHeight / 2) << "laid again in part, frame " << i;
        const Picture kept = Shoot();
        gl->keepStillPicture = false;
        const Picture whole = Shoot();
        gl->keepStillPicture = true;
        EXPECT_EQ(kept.rgba, whole.rgba) << "frame " << i;
        engine.Step();  // the frame after the whole picture lays it all again
    }
}
