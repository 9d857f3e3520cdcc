/*
 * Counts frames and, once per interval, rewrites the whole label from the frame count, the elapsed
 * real time and the memory counters. The ping answers later and adds its line to the text already
 * there. The label is built on first need, so an authored one is used if present.
 */
#include "mediation/startup/GameStatsScript.h"

#include <algorithm>
#include <cstdio>

#include "mediation/startup/SDKManager.h"
#include "platform/device/MemoryPressure.h"
#include "platform/device/Ping.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

std::string GameStatsScript::StatsText(double fps, size_t usedBytes, size_t reservedBytes) {
    // The lower bound prevents a division by zero: 60 frames a second give 16.7 ms, and 0 is
    // treated as 0.00001.
    const double ms = 1000.0 / std::max(fps, 0.00001);
    char line[160];
    std::snprintf(line, sizeof(line), "CPU:%.1fms\nFPS:%.2f\nUsedMemory:%zumb\nReservedMemory:%zumb\n", ms, fps,
                  usedBytes / 1048576, reservedBytes / 1048576);
    return line;
}

void GameStatsScript::Start() {
    lastInterval = Time::realtimeSinceStartup();
    frames = 0;
}

void GameStatsScript::Update() {
    frames += 1;
    const double now = Time::realtimeSinceStartup();
    if (now <= lastInterval + updateInterval) return;
    if (!gui) {
        // At the origin: the top-left corner of a canvas over everything.
        GameObject& display = GameObject::Create("FPS Display");
        display.AddComponent<Canvas>().sortOrder = 32000;
        GameObject& text = GameObject::Create("Label", &display.transform());
        RectTransform& rect = RectTransform::Of(text);
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.sizeDelta = {600, 260};
        Text& label = text.AddComponent<Text>();
        label.color = tx_Color;
        label.fontSize = 28;
        label.alignment = TextAnchor::UpperLeft;
        gui = label;
        display_ = display;
    }
    // Divides by the time that really passed, not by updateInterval: 72 frames in 1.2 seconds give
    // 60.
    const double fps = frames / (now - lastInterval);
    gui->text = StatsText(fps, MemoryPressure::AllocatedBytes(), MemoryPressure::ReservedBytes());
    Ref<Text> label = gui;
    // Captures the label, not this component, and tests it because it may be destroyed before the
    // echo arrives.
    SDKManager::CheckInternetPing("Ping", [label](bool, const Ping& ping) {
        if (label) label->text += "Ping:" + std::to_string(ping.time());
    });
    frames = 0;
    lastInterval = now;
}

void GameStatsScript::OnDisable() {
    if (gui) GameObject::Destroy(gui->gameObject());
    if (display_) GameObject::Destroy(*display_);
    // With the reference cleared, a later Update builds a new label.
    gui = {};
}
