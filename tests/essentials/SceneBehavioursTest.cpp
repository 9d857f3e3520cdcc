/*
 * Runs small scene behaviours on a real engine at sixty frames a second and reads their effect
 * back from the objects they act on. A test fills in a component's public fields, advances the
 * engine by a time or a number of frames, and compares. Timed behaviours are sampled on both sides
 * of their deadlines, so the amounts passed to RunFor add up along a test and changing one shifts
 * the checks after it. Touches and axes are written to the current Input before the step that
 * should notice them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "essentials/AutoDisablerOrDestroyer.h"
#include "essentials/AutoRotater.h"
#include "essentials/ColorLerper.h"
#include "essentials/FixMobileDepth.h"
#include "essentials/InputControlManager.h"
#include "essentials/LookTowardsScript.h"
#include "essentials/TouchFX.h"
#include "essentials/WaterDisplacement.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneBehavioursTest : public ::testing::Test {
protected:
    Engine engine;
};

// Disabling the object does not cancel a pending check. Enabled at 0 and again at 0.5, it has
// checks due at 1.0 and 1.5. The run to 1.1 meets the first, and after a new enabling the run to
// 1.6 meets the second, well before that enabling's own check at 2.1.
TEST_F(SceneBehavioursTest, AutoDisablerChecksOncePerEnablingAndDestroysWhenAsked) {
    GameObject& go = GameObject::Create("Puff");
    auto& auto_ = go.AddComponent<AutoDisablerOrDestroyer>();
    engine.RunFor(0.5, kFrame);
    go.SetActive(false);
    go.SetActive(true);  // a second time-out, one second from now
    engine.RunFor(0.6, kFrame);
    EXPECT_FALSE(go.activeSelf()) << "the first enabling's check";
    go.SetActive(true);
    engine.RunFor(0.5, kFrame);
    EXPECT_FALSE(go.activeSelf()) << "the second enabling's check";
    go.SetActive(true);
    // Set after the object was enabled and still obeyed, so the choice between disabling and
    // destroying is made when the check fires, not when it is scheduled.
    auto_.IsToDestroy = true;
    // The Ref turns false once the object is destroyed, which the plain reference could not tell.
    Ref<GameObject> ref = go;
    engine.RunFor(1.05, kFrame);
    EXPECT_FALSE(ref) << "destroyed";
}

TEST_F(SceneBehavioursTest, AutoRotaterTurnsByDegreesPerFrameAndScaledTimeStopsWithTheClock) {
    GameObject& free = GameObject::Create("Free");
    GameObject& scaled = GameObject::Create("Scaled");
    auto& r = GameObject::Create("Rotater").AddComponent<AutoRotater>();
    // One component on a third object turns both targets. An entry holds the target, the degrees
    // per axis and whether the turning follows scaled time.
    r.RotateObjcets = {{free, {0, 2, 0}, false}, {scaled, {0, 2, 0}, true}};
    // At this frame length the two modes agree: 10 frames of 2 degrees make 20. They part when the
    // time scale is 0, where the unscaled one goes on to 40 and the other stays at 20.
    engine.RunFrames(10, kFrame);
    EXPECT_NEAR(free.transform().localEulerAngles().y, 20, 1e-3);
    EXPECT_NEAR(scaled.transform().localEulerAngles().y, 20, 1e-3);
    engine.SetTimeScale(0);
    engine.RunFrames(10, kFrame);
    EXPECT_NEAR(free.transform().localEulerAngles().y, 40, 1e-3);
    EXPECT_NEAR(scaled.transform().localEulerAngles().y, 20, 1e-3);
}

// One colour takes 15 seconds, a wait of 10 and then a blend of 5. After the first step the runs
// add up to 9.9 (still waiting), 12.5 (mid-blend) and 15 (first colour reached).
TEST_F(SceneBehavioursTest, ColorLerperGoesThroughTheColoursInOrderWaitingAndBlending) {
    GameObject& go = GameObject::Create("Label");
    auto& text = go.AddComponent<Text>();
    text.color = {0.5f, 0.5f, 0.5f, 1};
    auto& lerper = go.AddComponent<ColorLerper>();
    lerper.target = text;
    // Never attached to an object; it serves to count the colours a new component has by default.
    ColorLerper defaults;
    engine.Step(kFrame);
    engine.RunFor(9.9, kFrame);
    EXPECT_EQ(text.color, glm::vec4(0.5f, 0.5f, 0.5f, 1)) << "nothing changes during the delay";
    // The six default colours followed by the first one again, which shows that the index wraps at
    // the end of the list.
    const glm::vec4 expected[] = {{1, 1, 1, 1}, {0, 1, 1, 1}, {1, 0.92156863f, 0.015686275f, 1},
                                  {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1},
                                  {1, 1, 1, 1}};
    engine.RunFor(2.6, kFrame);
    EXPECT_FALSE(glm::all(glm::epsilonEqual(text.color, expected[0], 0.01f))) << "halfway through the blend";
    engine.RunFor(2.5, kFrame);
    for (const glm::vec4& colour : expected) {
        EXPECT_TRUE(glm::all(glm::epsilonEqual(text.color, colour, 1e-3f)))
            << colour.r << " " << colour.g << " " << colour.b << " at index " << lerper.colorIndex;
        // Moves on by one whole wait and blend. The samples fall right after a blend ends, at the
        // start of the 10 second wait, so being a frame late does not change the colour read.
        engine.RunFor(15, kFrame);
    }
    EXPECT_EQ(defaults.colors.size(), 6u);
}

TEST_F(SceneBehavioursTest, TouchFxSparklesWhereATouchBeginsAndTheSparkleGoesWhenItsClipEnds) {
    auto& fx = GameObject::Create("Overlay").AddComponent<TouchFX>();
    bool playing = true;
    // The builder captures the flag by reference, so clearing it later in the test changes the
    // sparkles made from then on.
    fx.touchFXPrefab = Template("Sparkle", [&playing]() -> GameObject& {
        GameObject& s = GameObject::Create("Sparkle");
        auto& clips = s.AddComponent<ClipPlayer>();
        clips.AddClip({"Burst", 0.5f, false, {}});
        clips.playOnEnable = playing;
        return s;
    });
    engine.Step(kFrame);
    Input& input = Input::current();
    input.MouseButtonPressed(0, {120, 300});
    engine.Step(kFrame);
    ASSERT_EQ(fx.transform().children().size(), 1u);
    EXPECT_EQ(fx.transform().children()[0]->position(), glm::vec3(120, 300, 0));
    // Ten frames are about 0.17 seconds, less than the 0.5 second clip, so the first sparkle is
    // still there and a second one would show in the count. The half second after that carries it
    // past the clip's end.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(fx.transform().children().size(), 1u) << "held down: one sparkle";
    engine.RunFor(0.5, kFrame);
    EXPECT_TRUE(fx.transform().children().empty());

    playing = false;
    input.MouseButtonReleased(0, {120, 300});
    // The release must come before this press; that is what makes it a new touch, even though both
    // reach the same frame.
    input.MouseButtonPressed(0, {10, 10});
    engine.Step(kFrame);
    EXPECT_EQ(fx.transform().children().size(), 1u);
    engine.Step(kFrame);  // the copy's first frame
    EXPECT_TRUE(fx.transform().children().empty()) << "a sparkle whose clip does not play lasts one frame";
}

TEST_F(SceneBehavioursTest, SmallBehavioursDoTheirOneJob) {
    auto& input = GameObject::Create("Input").AddComponent<InputControlManager>();
    Input::current().SetAxis("Joystick Move X", 0.25f);
    Input::current().SetAxis("Joystick Move Y", -1);
    engine.Step(kFrame);
    EXPECT_EQ(InputControlManager::instance.get(), &input);
    EXPECT_FLOAT_EQ(input.JoystickHorizontal_RawValue, 0.25f);
    EXPECT_FLOAT_EQ(input.JoystickVertical_RawValue, -1);
    // Stays at 0 although the joystick's Y axis is at -1: the joystick values are kept apart from
    // the plain ones.
    EXPECT_FLOAT_EQ(input.Vertical_RawValue, 0);

    GameObject& water = GameObject::Create("Water");
    auto& w = water.AddComponent<WaterDisplacement>();
    w.m_renderer = water.AddComponent<MeshRenderer>();
    w.scrollSpeed = 0.5f;
    engine.RunFor(2, kFrame);
    // The offset follows the engine's total time, not the time since the component was added. The
    // earlier step makes the difference: one frame at speed 0.5 is about 0.008, far more than the
    // tolerance.
    EXPECT_NEAR(w.m_renderer->material.mainTextureOffset().x, Time::time() * 0.5, 1e-4);
    EXPECT_EQ(w.m_renderer->material.mainTextureOffset().y, 0);

    GameObject& eye = GameObject::Create("Camera");
    // Kept inactive until the camera has its mode. No step follows the activation, so the fix has
    // to act on being enabled, and it must add its flag to the mode already set.
    eye.SetActive(false);
    eye.AddComponent<Camera>().depthTextureMode = DepthTextureNormals;
    eye.AddComponent<FixMobileDepth>();
    eye.SetActive(true);
    EXPECT_EQ(eye.GetComponent<Camera>()->depthTextureMode, DepthTextureNormals | DepthTextureDepth);

    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({10, 0, 10});
    auto& look = GameObject::Create("Looker").AddComponent<LookTowardsScript>();
    look.ObjectPosToLookAt = target.transform();
    engine.Step(kFrame);
    // Turns the local z axis into world space. From the origin, a target at (10, 0, 10) lies in
    // the direction (1, 0, 1), about (0.707, 0, 0.707) when normalized.
    const glm::vec3 forward = look.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, glm::normalize(glm::vec3(1, 0, 1)), 1e-4f)));
    // Destroying the target empties the component's reference, and the frames that follow run it
    // in that state.
    GameObject::Destroy(target);
    engine.RunFrames(2, kFrame);  // an empty target is left alone
}

}  // namespace
