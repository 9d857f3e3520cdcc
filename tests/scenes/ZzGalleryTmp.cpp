/*
 * Renders the racer forms and the ground kinds to image files for looking at, with no expectations
 * on the result. Each test opens a hidden window first and skips itself if that fails, then builds
 * its scene, adds a camera and a light, runs ten frames and saves a screenshot. Environment
 * variables choose the pose, the view and part of the file name, so other pictures need no
 * rebuild.
 */
#include <gtest/gtest.h>
#include "platform/render/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/RacerTemplate.h"
#include "scenes/RacerLook.h"
#include "scenes/TrackLook.h"
#include "scenes/RaceSceneBuilder.h"
#include "platform/anim/Animator.h"
#include "tests/scenes/GameFixture.h"
namespace {
class ZzGallery : public GameFixture {};
TEST_F(ZzGallery, Forms) {
    WindowOptions o; o.width = 1200; o.height = 500; o.hidden = true; o.resizable = false; o.videoDriver = "offscreen";
    // Declared outside the try block so that the window lives until the screenshot.
    std::unique_ptr<Window> w;
    try { w = std::make_unique<Window>(engine, o); } catch (const WindowError& e) { GTEST_SKIP() << e.what(); }
    auto forms = ContentLoader::LoadForms(ContentLoader::ContentDirectory() / "forms.json");
    GameObject& ground = GameObject::Create("G");
    // A box 0.1 high centred at -0.05 has its top at 0, the height the racers are placed at.
    RacerLook::Part("Floor", ground.transform(), PrimitiveType::Box, {0,-0.05f,0}, {30,0.1f,10}, {0.4f,0.6f,0.3f,1});
    int i = 0;
    const char* pose = std::getenv("POSE");
    for (auto& f : forms) {
        // Each racer is built with a single form and they stand one unit apart: the first at x =
        // -5, the sixth at 0.
        auto parts = RacerTemplate::Build({f}, "R", {(i - 5) * 1.0f, 0, 0});
        RacerLook::Dress(*parts.root);
        // Keeps physics from moving the racer while the frames run.
        parts.body->SetKinematic(true);
        for (auto& form : parts.forms) {
            form->gameObject().SetActive(true);
            if (pose) form->CharacterAnimator->SetBool(pose, true);
            // The attack is also played by name, besides the flag set above.
            if (pose && std::string(pose) == "Attack") form->CharacterAnimator->Play("Attack");
            if (form->cape) form->cape->SetBlendShapeWeight(0, 100);
        }
        ++i;
    }
    GameObject& cam = GameObject::Create("Cam");
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 30;
    GameObject& l = GameObject::Create("L"); l.transform().SetEulerAngles({50,-35,0}); l.AddComponent<Light>();
    // Only whether the variable is set counts, so FRONT=0 also gives the front view.
    bool front = std::getenv("FRONT");
    cam.transform().SetPosition({0, 1.2f, front ? 14.0f : -14.0f});
    cam.transform().LookAt({0, 0.6f, 0});
    engine.RunFrames(10, kFrame);
    // With FRONT set and POSE=Attack the name ends in forms_frontAttack.png.
    w->SaveScreenshot(std::string("/tmp/shots/forms") + (front ? "_front" : "_back") + (pose ? pose : "") + ".png");
}
TEST_F(ZzGallery, Grounds) {
    WindowOptions o; o.width = 1200; o.height = 700; o.hidden = true; o.resizable = false; o.videoDriver = "offscreen";
    std::unique_ptr<Window> w;
    try { w = std::make_unique<Window>(engine, o); } catch (const WindowError& e) { GTEST_SKIP() << e.what(); }
    // The patch lengths add up to 55.
    auto track = ContentLoader::ParseTrack(R"({ "name": "all", "width": 6, "patches": [
      {"ground":"Road","length":5}, {"ground":"Water","length":5,"depth":0.5}, {"ground":"Sand","length":5},
      {"ground":"Snow","length":5}, {"ground":"RockClimbWall","length":2,"height":1.5}, {"ground":"UpwardsSlope","length":5,"rise":1},
      {"ground":"BridgeTree","length":6}, {"ground":"WoodBlocksToBreak","length":2}, {"ground":"Road","length":3},
      {"ground":"LogToGoUnder","length":3}, {"ground":"Road","length":2}, {"ground":"HeliBridge","length":2,"height":1.5},
      {"ground":"DownwardsSlope","length":6,"rise":1.5}, {"ground":"Road","length":4}],
      "props":[{"prop":"enemy","z":3},{"prop":"key","z":22}]})", "all.json");
    auto built = TrackBuilder::Build(track);
    RaceSceneBuilder::WireProps(built);
    TrackLook::Dress(track, built);
    GameObject& cam = GameObject::Create("Cam");
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 40; c.fog = true; c.fogStart = 60; c.fogEnd = 200;
    GameObject& l = GameObject::Create("L"); l.transform().SetEulerAngles({50,-35,0}); l.AddComponent<Light>();
    // Z is the point on the track to look at, and X and Y place the camera 6 before it. The
    // defaults put it at (22, 12, 24) looking at z 30, on the tree bridge. That is about 26 units
    // away, well short of where the fog starts. Text that is no number reads as 0.
    float z = std::getenv("Z") ? atof(std::getenv("Z")) : 30;
    float x = std::getenv("X") ? atof(std::getenv("X")) : 22;
    float y = std::getenv("Y") ? atof(std::getenv("Y")) : 12;
    cam.transform().SetPosition({x, y, z - 6});
    cam.transform().LookAt({0, 0, z});
    engine.RunFrames(10, kFrame);
    w->SaveScreenshot(std::string("/tmp/shots/grounds") + (std::getenv("TAG") ? std::getenv("TAG") : "") + ".png");
}
}
