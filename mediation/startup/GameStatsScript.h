#pragma once
// GameStatsScript: the testing build's stats overlay. Every updateInterval seconds of real time it
// writes the frame time, the frame rate and the memory in use to its label:
//
//   CPU:16.7ms
//   FPS:60.00
//   UsedMemory:41mb
//   ReservedMemory:52mb
//
// and starts a ping, whose echo time is appended as "Ping:40" when it answers. Without an authored label
// it makes one (the object "FPS Display"); disabled, it destroys its label's object.

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameObject;
class Text;

class GameStatsScript : public Behaviour {
public:
    glm::vec4 tx_Color{1, 1, 1, 1};
    Ref<Text> gui;
    float updateInterval = 1.2f;
    double lastInterval = 0;
    float frames = 0;

    // The label's text for a frame rate and the memory counters in bytes.
    static std::string StatsText(double fps, size_t usedBytes, size_t reservedBytes);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<GameObject> display_;  // the canvas made for a label of our own
};
