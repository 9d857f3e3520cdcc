#pragma once
// Camera: a perspective view from its object's Transform, looking along the object's forward (+Z) with
// its up (+Y) up and +X to the right on screen.
//
// Cameras draw in order of `depth` (lowest first) into their viewport `rect` (fractions of the screen,
// origin bottom-left). What the viewport starts from is `clearFlags`: the sky gradient (Skybox), the plain
// `backgroundColor` (SolidColor), the previous camera's picture with depth cleared (Depth), or
// everything kept (Nothing). The sky is `skyTopColor` overhead, `skyHorizonColor` at the horizon and
// `skyBottomColor` below it. With `fog`, surfaces blend linearly into `fogColor` between `fogStart` and
// `fogEnd` (distance from the camera); the sky is not fogged.
//
// Screen positions are pixels with the origin at the top-left corner and y down, like the pointer's and
// the UI's; `screenSize` is the size of the whole screen (the renderer's drawable size). The viewport
// `rect` alone is given from the bottom-left, as fractions.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Which depth textures a camera is asked to keep, as flags.
enum DepthTextureMode : int {
    DepthTextureNone = 0,
    DepthTextureDepth = 1,
    DepthTextureNormals = 2,
    DepthTextureMotion = 4
};

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    glm::vec4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    glm::vec4 skyTopColor{0.25f, 0.52f, 0.92f, 1};
    glm::vec4 skyHorizonColor{0.78f, 0.89f, 0.98f, 1};
    glm::vec4 skyBottomColor{0.55f, 0.62f, 0.68f, 1};
    bool fog = false;
    glm::vec4 fogColor{0.78f, 0.89f, 0.98f, 1};
    float fogStart = 40;
    float fogEnd = 160;
    int depthTextureMode = DepthTextureNone;
    // The share of the screen's pixels, on each axis, the 3D scene is drawn at (0.25 to 1): the picture is
    // stretched to the screen and the UI is drawn over it at full resolution. With several cameras the
    // largest scale among them is used for all.
    float renderScale = 1;
    // When more than 0: the most pixels the 3D scene is drawn at. On a screen where renderScale would
    // give more, the scale is lowered to keep to it (not below 0.25): the 3D view's cost stays that of a
    // smaller screen, and the UI keeps the screen's own pixels.
    int renderPixels = 0;
    // The scale this camera draws at on a screen of `size`.
    float ScaleFor(glm::ivec2 size) const;

    // The camera the game views through: the first active, enabled camera tagged "MainCamera", else the
    // first active, enabled camera; nullptr when there is none.
    static Camera* main();

    float aspect(glm::vec2 screenSize) const;
    // World to view space (OpenGL conventions: the camera looks along -Z in view space).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    // x, y: screen pixels; z: distance in front of the camera along its forward (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};
