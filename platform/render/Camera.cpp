/*
 * Lists the camera with the render system while it is enabled, and converts between world space
 * and screen pixels. Both conversions build on viewMatrix, projectionMatrix and the viewport rect,
 * worked out anew at each call, and undo one another for points in front of the camera.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

void Camera::OnEnable() { RenderSystem::current().Add(*this); }

void Camera::OnDisable() {
    if (auto* system = Engine::current().FindService<RenderSystem>()) system->Remove(*this);
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    auto* system = Engine::current().FindService<RenderSystem>();
    if (!system) return nullptr;
    Camera* first = nullptr;
    // Goes by the order of the system's list, not by depth; a tagged camera wins even after an
    // untagged one was noted.
    for (Camera* c : system->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::ScaleFor(glm::ivec2 size) const {
    float scale = std::clamp(renderScale, 0.25f, 1.0f);
    const double pixels = static_cast<double>(size.x) * size.y;
    // The pixel count grows with the square of the scale, hence the root: 2000 x 1000 with
    // renderPixels 500000 gives sqrt(0.25) = 0.5.
    if (renderPixels > 0 && pixels * scale * scale > renderPixels)
        scale = std::max(0.25f, static_cast<float>(std::sqrt(renderPixels / pixels)));
    return scale;
}

float Camera::aspect(glm::vec2 screenSize) const {
    float w = screenSize.x * rect.z, h = screenSize.y * rect.w;
    return h > 0 ? w / h : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Camera scale never distorts the view; the game's +Z forward becomes OpenGL's -Z.
    glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix(aspect(screenSize)) * view;
    float distance = -view.z;
    // A point level with the eye has no place on screen, so x and y are 0. Points behind the eye
    // still get an x and y, so callers need the sign of z to tell them apart.
    if (clip.w == 0) return glm::vec3(0, 0, distance);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::vec2 viewportOrigin(rect.x * screenSize.x, rect.y * screenSize.y);
    glm::vec2 viewportSize(rect.z * screenSize.x, rect.w * screenSize.y);
    glm::vec2 pixel = viewportOrigin + (ndc * 0.5f + 0.5f) * viewportSize;  // from the bottom-left
    // On a full 800 x 600 viewport, ndc (0, 0.5) is (400, 450) from the bottom-left and comes out
    // as (400, 150).
    return glm::vec3(pixel.x, screenSize.y - pixel.y, distance);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    glm::vec2 viewportOrigin(rect.x * screenSize.x, rect.y * screenSize.y);
    glm::vec2 viewportSize(rect.z * screenSize.x, rect.w * screenSize.y);
    glm::vec2 fromBottom(screenPoint.x, screenSize.y - screenPoint.y);
    // At least one pixel of viewport is assumed, so an empty one does not divide by zero.
    glm::vec2 ndc = (fromBottom - viewportOrigin) / glm::max(viewportSize, glm::vec2(1)) * 2.0f - 1.0f;
    glm::mat4 inverse = glm::inverse(projectionMatrix(aspect(screenSize)) * viewMatrix());
    // The pixel is taken back to world space at both ends of the depth range; the ray starts on
    // the near plane, not at the eye.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}
