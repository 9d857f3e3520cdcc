/*
 * Checks when scene loads take effect, what survives them, and how a Template builds object trees.
 * A scene is a number, a name and a function that creates its objects; LoadScene only queues a
 * request, which the next engine step carries out. The tests therefore step first and then look
 * objects up by name or through a Ref, which turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"

namespace {

class SceneTest : public ::testing::Test {
protected:
    // Only registers the builders; none of them runs until its scene is loaded.
    void SetUp() override {
        engine.RegisterScene(0, "Boot", [] {
            auto& keeper = GameObject::Create("Keeper");
            GameObject::DontDestroyOnLoad(keeper);
            GameObject::Create("BootOnly");
        });
        engine.RegisterScene(1, "Menu", [] { GameObject::Create("MenuRoot"); });
        engine.RegisterScene(2, "Level", [] { GameObject::Create("LevelRoot"); });
    }
    bool Has(const char* name) { return engine.FindObject(name) != nullptr; }
    Engine engine;
};

TEST_F(SceneTest, LoadsApplyAtTheStartOfTheNextFrame) {
    engine.LoadScene(0);
    EXPECT_FALSE(Has("Keeper"));
    engine.Step();
    EXPECT_TRUE(Has("Keeper"));
    EXPECT_TRUE(Has("BootOnly"));
    EXPECT_EQ(engine.activeScene(), 0);
}

TEST_F(SceneTest, SingleLoadsKeepOnlyWhatIsKeptAliveAndAdditiveLoadsBuildOnTop) {
    engine.LoadScene(0);
    engine.Step();
    Ref<GameObject> bootOnly(engine.FindObject("BootOnly"));
    engine.LoadScene(2, LoadSceneMode::Single);
    // Both requests are applied in the one step below, in the order given: the single load clears
    // the old scene first, then this one adds to it. The active scene stays 2.
    engine.LoadScene(1, LoadSceneMode::Additive);
    engine.Step();
    EXPECT_FALSE(bootOnly);
    EXPECT_TRUE(Has("Keeper"));
    EXPECT_TRUE(Has("LevelRoot"));
    EXPECT_TRUE(Has("MenuRoot"));
    EXPECT_EQ(engine.activeScene(), 2);
    EXPECT_TRUE(engine.IsSceneLoaded(1));
    EXPECT_EQ(engine.FindObject("MenuRoot")->scene(), 1);

    // Reloading the pair replaces both; a child parented under a kept object stays with it.
    auto& child = GameObject::Create("KeptChild", &engine.FindObject("Keeper")->transform());
    Ref<GameObject> oldLevel(engine.FindObject("LevelRoot"));
    // Without a mode the load replaces what is there, as the emptied oldLevel shows.
    engine.LoadScene(2);
    engine.LoadScene(1, LoadSceneMode::Additive);
    engine.Step();
    EXPECT_FALSE(oldLevel);
    EXPECT_TRUE(Has("LevelRoot"));
    EXPECT_TRUE(Has("MenuRoot"));
    EXPECT_EQ(&child, engine.FindObject("KeptChild"));
    EXPECT_THROW(engine.LoadScene(7), std::invalid_argument);
}

TEST_F(SceneTest, TemplatesBuildAFreshTreePlacedWhereAsked) {
    struct Marker : Behaviour {};
    Template tpl("Racer", [] {
        auto& root = GameObject::Create("Racer");
        root.AddComponent<Marker>();
        GameObject::Create("Model", &root.transform()).transform().SetLocalPosition({0, 1, 0});
        // Wrapped in std::ref so that the template receives the created root itself.
        return std::ref(root);
    });
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    // The position is in world space: although the parent stands at (10,0,0), the root ends up at
    // (0,0,5) and its model, one unit above, at (0,1,5).
    Marker& a = tpl.Instantiate<Marker>({0, 0, 5}, glm::quat(1, 0, 0, 0), &parent.transform());
    Marker& b = tpl.Instantiate<Marker>({0, 0, 9});
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    EXPECT_EQ(a.transform().position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(a.transform().GetChild(0).position(), glm::vec3(0, 1, 5));
    EXPECT_EQ(b.transform().position(), glm::vec3(0, 0, 9));
    EXPECT_EQ(engine.FindObject("Parent/Racer/Model"), &a.transform().GetChild(0).gameObject());
}

}  // namespace
