/*
 * Moves two bodies into a trigger volume and records the names of the colliders that its callback
 * reports. The bodies start outside, and a test places them inside and then runs frames so that
 * physics can notice the overlap. The order of the names gives the order of the entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "essentials/EventTrigger3D.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

class EventTrigger3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& volume = GameObject::Create("Volume");
        // The box covers x from -2 to 2 and z from 9.5 to 10.5. The bodies wait at z 0, outside
        // it, and their x of -1 and 1 keeps them apart inside it too.
        volume.transform().SetPosition({0, 0, 10});
        auto& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 2, 1};
        trigger = &volume.AddComponent<EventTrigger3D>();
        trigger->onTriggerEnter.push_back([this](Collider& other) { entered.push_back(other.name()); });
        for (const char* name : {"A", "B"}) {
            GameObject& body = GameObject::Create(name);
            body.transform().SetPosition({name[0] == 'A' ? -1.0f : 1.0f, 0, 0});
            // Kinematic bodies are not moved by gravity or contacts, so they stay where a test
            // puts them.
            body.AddComponent<Rigidbody>().SetKinematic(true);
            body.AddComponent<SphereCollider>().radius = 0.2f;
            bodies.push_back(&body);
        }
    }
    void MoveInto(GameObject& body) {
        glm::vec3 p = body.transform().position();
        body.transform().SetPosition({p.x, p.y, 10});
    }

    Engine engine;
    EventTrigger3D* trigger = nullptr;
    std::vector<GameObject*> bodies;
    std::vector<std::string> entered;
};

TEST_F(EventTrigger3DTest, EachEntryIsForwardedOnceWithItsCollider) {
    engine.RunFrames(3);
    EXPECT_TRUE(entered.empty());
    MoveInto(*bodies[0]);
    // The body stays inside for ten frames, yet just one entry may be recorded.
    engine.RunFrames(10);
    EXPECT_EQ(entered, (std::vector<std::string>{"A"}));
    MoveInto(*bodies[1]);
    engine.RunFrames(10);
    EXPECT_EQ(entered, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(trigger->gameObject().activeSelf());
}

TEST_F(EventTrigger3DTest, WithDisableOnTriggerOnlyTheFirstOfTwoSimultaneousEntriesFires) {
    trigger->disableOnTrigger = true;
    // Both bodies are moved before any frame runs, so their entries fall together. Which one is
    // reported first is left open, so only the number is checked.
    MoveInto(*bodies[0]);
    MoveInto(*bodies[1]);
    engine.RunFrames(10);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_FALSE(trigger->gameObject().activeSelf());
}

}  // namespace
