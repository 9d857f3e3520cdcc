#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <GLES2/gl2ext.h>

#include "platform/anim/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenBoxes.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleVisual.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiRenderer.h"

namespace {

constexpr int kMaxLights = GlRenderer::kMaxLights;

// Lighting and fog are worked out per vertex (the shapes are low-poly and mostly flat, so this looks the
// same as per pixel and keeps the software rasteriser's per-pixel work small); only water adds a ripple
// per pixel. Water is a program of its own (WATER 1): the software rasteriser runs both sides of a
// branch for every vertex and pixel, so the waves and ripples would otherwise cost every surface.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec4 iWave;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uLightCount;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;  // start, end, on
out vec3 vColor;
out float vAlpha;
out float vFog;
out vec3 vWorld;
out vec3 vNormal;
flat out vec2 vWater;  // water (0 or 1), ripple offset
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
#if WATER
    {
        // Two travelling waves; only surfaces that face up move.
        float k = 6.2831853 / max(iWave.y, 0.01);
        float w = 6.2831853 * iWave.z;
        float p1 = k * (0.8 * world.z + 0.6 * world.x) - w * uTime;
        float p2 = 1.7 * k * (0.9 * world.x - 0.4 * world.z) - 1.3 * w * uTime;
        float a = iWave.x * clamp(normal.y, 0.0, 1.0);
        world.y += a * (sin(p1) + 0.35 * sin(p2));
        float dx = a * (cos(p1) * 0.6 * k + 0.35 * cos(p2) * 1.53 * k);
        float dz = a * (cos(p1) * 0.8 * k - 0.35 * cos(p2) * 0.68 * k);
        normal = normalize(normal + vec3(-dx, 0.0, -dz));
    }
#endif
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(normal, -uLightDirection[i]), 0.0);
    }
    vColor = iColor.rgb * mix(light, vec3(1.0), clamp(iParams.x, 0.0, 1.0));
    vAlpha = iColor.a;
    float d = length(world.xyz - uCameraPosition);
    vFog = uFog.z * iParams.y * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vWorld = world.xyz;
    vNormal = normal;
    vWater = vec2(iParams.z, iWave.w);
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
precision highp float;
in vec3 vColor;
in float vAlpha;
in float vFog;
in vec3 vWorld;
in vec3 vNormal;
flat in vec2 vWater;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 color = vColor;
#if WATER
    {
        vec3 n = normalize(vNormal);
        float ripple = sin(6.2831853 * (0.5 * vWorld.x + vWater.y)) * sin(6.2831853 * (0.37 * vWorld.z - 0.5 * vWater.y));
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float glint = pow(max(dot(reflect(-toEye, n), vec3(0.0, 1.0, 0.0)), 0.0), 24.0);
        color += vec3(0.08) * ripple + vec3(0.25) * glint;
    }
#endif
    fragColor = vec4(mix(color, uFogColor, vFog), vAlpha);
}
)";

// The sky is drawn after the opaque surfaces, at the far plane, so only pixels that nothing covers are
// filled. Its colour is worked out on a grid across the screen and interpolated, which keeps the
// per-pixel work to nothing.
const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aNdc;
uniform mat4 uInverseRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
    vec4 ray = uInverseRotationProjection * vec4(aNdc, 1.0, 1.0);
    float y = normalize(ray.xyz / ray.w).y;
    vColor = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uBottom, sqrt(-y));
    gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The sky's colour depends on the height of the view ray, which for a level camera changes mainly
// from row to row, so rows count for more than columns. The square root in the vertex shader makes
// the change quickest near the horizon: at height 0.25 the colour is already halfway to the top
// colour.
constexpr int kSkyColumns = 8, kSkyRows = 48;

// The corner is added after the view transform, so the quad faces the camera however the emitter
// is turned. Corners run from -0.5 to 0.5, which makes the size a full width, and doubling them
// gives the fragment shader coordinates from -1 to 1. A strip is half as wide as its size, keeps
// at least 15% of its height when edge-on, and darkens to 0.55 at the least.
const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iSprite;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vSprite;
void main() {
    vec4 centre = uView * vec4(iPositionSize.xyz, 1.0);
    vec2 corner = aCorner;
    float shade = 1.0;
    if (iSprite > 1.5) {
        // A paper strip that turns and flips as it falls: its angle follows its place, so each strip
        // tumbles on its own; edge-on it narrows and darkens.
        float a = dot(iPositionSize.xyz, vec3(2.3, 3.1, 1.7)) + float(gl_InstanceID) * 2.4;
        float flip = cos(a * 1.3);
        corner = vec2(corner.x * 0.5, corner.y * max(abs(flip), 0.15));
        corner = mat2(cos(a), sin(a), -sin(a), cos(a)) * corner;
        shade = 0.55 + 0.45 * abs(flip);
    }
    centre.xy += corner * iPositionSize.w;
    vUv = aCorner * 2.0;
    vColor = vec4(iColor.rgb * shade, iColor.a);
    vSprite = iSprite;
    gl_Position = uProjection * centre;
}
)";

// Sprite values below 0.5 are discs that fade out between 0.7 and 1 of the radius; other values
// fill the whole quad. Nearly invisible pixels are dropped before blending.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vSprite;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (vSprite < 0.5) {
        float d = length(vUv);
        alpha *= 1.0 - smoothstep(0.7, 1.0, d);
    }
    if (alpha <= 0.002) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// The inverse transpose of the upper 3x3 up to a positive factor (the cofactor matrix), which is what
// normals need under any scale; sign-corrected so mirrored objects keep outward normals.
glm::mat3 NormalMatrix(const glm::mat4& m, bool& mirrored) {
    // For a scale of (2, 1, 1) the cofactors are the diagonal (1, 2, 2), so the normal (1, 1, 0)
    // becomes (1, 2, 0) and leans away from the stretched axis, as the surface does. There is no
    // division by the determinant, so a flattened object gives no infinities; the shader
    // normalises the length.
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    glm::mat3 cof(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1));
    float det = glm::dot(c0, glm::cross(c1, c2));
    mirrored = det < 0;
    // Mirroring x gives the cofactors (1, -1, -1) and a determinant of -1; negated they are (-1,
    // 1, 1), which turns only the x part of a normal.
    return mirrored ? -cof : cof;
}

// The six planes (inward normals, w = offset) of a view-projection's frustum.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // After the transpose, t[i] is row i of the matrix. A point is inside when its clip x, y and z
    // lie between -w and w; w + x >= 0 is then row 3 plus row 0, and the other planes follow the
    // same way.
    glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length turns the plane equation into a true distance, which
    // SphereOutside compares with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// How far waves of that amplitude lift or lower a water surface at most (the two waves together).
float WaveReach(float amplitude) { return std::abs(amplitude) * 1.35f; }

// A sphere is rejected when it lies wholly behind a single plane: with its centre 3 units behind,
// radius 2 is outside and radius 4 is kept. A sphere near a corner of the frustum may pass though
// it can't be seen, which costs a draw but loses nothing.
bool SphereOutside(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

// The last pass of a frame: the UI's cached picture laid over what is under it, each of its pixels as it
// is (the picture holds premultiplied colours). LAYERS 1: over black, with no 3D view; 2: over the 3D
// picture, stretched to the screen where it is drawn at fewer pixels (linear filtering), so that
// stretching the scene and laying the UI over it are one pass over the screen's pixels instead of two; 3:
// the 3D picture alone, for rows the UI does not reach. Each is a program of its own (LAYERS), built when
// first used: the software rasteriser would run every branch for each pixel. A strip of two triangles
// covers the screen, and the 3D picture's coordinates come interpolated from its corners (vScene): on
// Mesa's software rasteriser that costs 17 % fewer instructions per pixel than working them out from
// gl_FragCoord. They write the screen's picture upside down (row y of the screen at row height - 1 - y:
// uFlip is (height, -1)), as the window's own pixels lie in memory, so that copying it to the window is a
// plain copy of rows on the software rasteriser; or the right way up into the window itself (uFlip (0, 1)).
const char* kCompositeVertex = R"(
uniform vec2 uFlip;
out vec2 vScene;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vScene = vec2(p.x, uFlip.x > 0.0 ? 1.0 - p.y : p.y);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kCompositeFragment = R"(
precision highp float;
uniform sampler2D uPicture;
uniform sampler2D uScene;
uniform vec2 uFlip;
in vec2 vScene;
out vec4 fragColor;
void main() {
    vec2 at = vec2(gl_FragCoord.x, uFlip.x + uFlip.y * gl_FragCoord.y);
#if LAYERS == 3
    fragColor = vec4(texture(uScene, vScene).rgb, 1.0);
#else
    vec4 ui = texelFetch(uPicture, ivec2(at), 0);
#if LAYERS == 1
    fragColor = vec4(ui.rgb, 1.0);
#else
    vec3 under = texture(uScene, vScene).rgb;
    fragColor = vec4(ui.rgb + (1.0 - ui.a) * under, 1.0);
#endif
#endif
}
)";

}  // namespace

GlRenderer::GlRenderer() {
    // Mesa's software rasteriser keeps every triangle it is given, set up for drawing, until the picture
    // is flushed; a long track's scenery is some fifty thousand triangles a frame, tens of megabytes held
    // at once. Flushed every so many triangles it holds a few. (A tiled GPU would store and reload its
    // tiles at each flush, so other drivers are left to flush as they see fit.)
    if (std::strstr(name(), "llvmpipe")) binLimit_ = 8192;
    for (int layers = 1; layers < 4; ++layers) {
        const std::string head = "#version 300 es\n#define LAYERS " + std::to_string(layers) + "\n";
        compositePrograms_[static_cast<size_t>(layers)] = std::make_unique<ShaderProgram>(
            "composite" + std::to_string(layers), head + kCompositeVertex, head + kCompositeFragment, &programCache_);
    }
    for (int water = 0; water < 2; ++water) {
        const std::string head = std::string("#version 300 es\n#define WATER ") + (water ? "1" : "0") + "\n";
        meshPrograms_[static_cast<size_t>(water)] = std::make_unique<ShaderProgram>(
            water ? "water" : "mesh", head + kMeshVertex, head + kMeshFragment, &programCache_);
    }
    skyProgram_ = std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment, &programCache_);
    particleProgram_ = std::make_unique<ShaderProgram>("particles", kParticleVertex, kParticleFragment, &programCache_);

    glGenBuffers(1, &instanceBuffer_);
    for (int t = 0; t < kPrimitiveTypeCount * 2; ++t) {
        PrimitiveMesh mesh = PrimitiveMesh::Build(static_cast<PrimitiveType>(t / 2), t % 2 != 0);
        MeshBuffers& b = meshes_[static_cast<size_t>(t)];
        for (const PrimitiveMesh::Vertex& v : mesh.vertices) {
            b.low = glm::min(b.low, v.position);
            b.high = glm::max(b.high, v.position);
        }
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                              reinterpret_cast<void*>(offsetof(PrimitiveMesh::Vertex, normal)));
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        b.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint a = 2; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        BindInstanceAttributes(0);
    }
    std::vector<glm::vec2> sky;
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            auto at = [](int col, int row) {
                return glm::vec2(2.0f * static_cast<float>(col) / kSkyColumns - 1,
                                 2.0f * static_cast<float>(row) / kSkyRows - 1);
            };
            sky.insert(sky.end(), {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r), at(c + 1, r + 1), at(c, r + 1)});
        }
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyGrid_);
    glBindBuffer(GL_ARRAY_BUFFER, skyGrid_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky.size() * sizeof(glm::vec2)), sky.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    ui_ = std::make_unique<UiRenderer>(&programCache_);
}

GlRenderer::~GlRenderer() {
    ui_.reset();
    for (MeshBuffers& b : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyGrid_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteFramebuffers(1, &sceneFramebuffer_);
    glDeleteFramebuffers(1, &uiFramebuffer_);
    glDeleteTextures(1, &uiPicture_);
    glDeleteVertexArrays(1, &compositeVao_);
    for (GLsync batch : batches_) glDeleteSync(batch);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &stillFramebuffer_);
    glDeleteFramebuffers(1, &screenFramebuffer_);
    glDeleteTextures(1, &screenPicture_);
    glDeleteRenderbuffers(1, &stillColor_);
    glDeleteRenderbuffers(1, &stillDepth_);
}

const char* GlRenderer::name() const {
    // glGetString gives null on an error, hence the fallback.
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "OpenGL ES";
}

// OpenGL ES 3.0 has no draw call with a first instance, so the start is built into the attribute
// offsets: for instance 3 they begin 3 * sizeof(Instance) bytes into the buffer. The shape's
// vertex array and the instance buffer must both be bound before the call.
void GlRenderer::BindInstanceAttributes(size_t firstInstance) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto at = [&](size_t field) { return reinterpret_cast<void*>(firstInstance * sizeof(Instance) + field); };
    // A matrix attribute takes one location per column: four of 16 bytes for the model matrix,
    // then three of 12 bytes for the normal matrix. The locations and offsets must agree with the
    // mesh vertex shader and with Instance.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * 12));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, wave)));
}

void GlRenderer::Draw(Engine& engine, glm::ivec2 size) {
    RenderSystem& system = RenderSystem::current();
    std::vector<Camera*> cameras;
    for (Camera* c : system.cameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // A screen of UI alone that shows what it showed: the picture on screen stays.
    const bool uiOnly = cameras.empty();
    const bool sameUi = ui_->Prepare(size);
    unchanged_ = uiOnly && lastUiOnly_ && sameUi && !redrawNext_;
    redrawNext_ = false;
    lastUiOnly_ = uiOnly;
    if (unchanged_) return;

    stats_ = {};
    moving_.clear();
    movingStill_ = -1;
    binned_ = 0;  // the last frame's presentation flushed them
    for (GLsync batch : batches_) glDeleteSync(batch);
    batches_.clear();
    // The UI is drawn into its own picture, and only where it changed.
    if (!sameUi || uiPictureSize_ != size) UpdateUiPicture(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Lights are the same for every camera.
    glm::vec3 ambient(0);
    std::array<glm::vec3, kMaxLights> directions{}, colors{};
    int lightCount = 0;
    bool anyLight = false;
    for (Light* l : system.lights()) {
        if (!l->isActiveAndEnabled()) continue;
        anyLight = true;
        ambient += l->ambientColor * l->ambientIntensity;
        if (lightCount < kMaxLights) {
            directions[static_cast<size_t>(lightCount)] = glm::normalize(l->direction());
            colors[static_cast<size_t>(lightCount)] = l->color * l->intensity;
            ++lightCount;
        }
    }
    if (!anyLight) ambient = glm::vec3(1);  // unlit scenes show plain colours
    meshUniforms_.directions = directions;
    meshUniforms_.colors = colors;
    meshUniforms_.lightCount = lightCount;
    meshUniforms_.ambient = ambient;
    meshUniforms_.time = static_cast<float>(engine.time());

    float scale = 0;
    for (Camera* camera : cameras) scale = std::max(scale, camera->ScaleFor(size));
    // The 3D view is drawn in a picture of its own, at the screen's pixels too, and laid under the UI by
    // the last pass: the window has no depth buffer (llvmpipe holds and clears one of the window's size).
    glm::ivec2 target = size;
    if (!cameras.empty()) {
        target = glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
        BindSceneTarget(target, target != size);
    }
    for (Camera* camera : cameras)
        DrawCamera(engine, system, *camera, target, size, keepStillPicture && camera == cameras.front() && target != size);
    stats_.cameras = static_cast<int>(cameras.size());

    // The UI over the frame: the screen's picture is laid again where it changed (the UI over the 3D
    // picture or over black) and copied to the window.
    const int layers = cameras.empty() ? 1 : 2;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Whether the 3D view is what it was the frame before but where things moved: its kept still picture
    // both times, with the same still part.
    const bool same3d = layers == 1 || (cameras.size() == 1 && movingStill_ >= 0 && movingStill_ == lastMovingStill_);
    // Laid straight into the window, without the screen's picture: the first picture (the copy would
    // wait for it to be drawn before it is presented, which the window does not), and a 3D view that
    // changed all over (a race's moving camera), where the picture is given up until it serves again.
    const bool direct = !composedOnce_ || !same3d;
    composedOnce_ = true;
    if (direct && screenFramebuffer_) {  // the framebuffer first, which would keep the texture alive
        glDeleteFramebuffers(1, &screenFramebuffer_);
        glDeleteTextures(1, &screenPicture_);
        screenFramebuffer_ = screenPicture_ = 0;
        screenSize_ = glm::ivec2(0);
    }
    auto useComposite = [&](int which) {
        ShaderProgram& program = *compositePrograms_[static_cast<size_t>(which)];
        program.Use();
        glUniform1i(program.Uniform("uPicture"), 0);
        glUniform1i(program.Uniform("uScene"), 1);
        glUniform2f(program.Uniform("uFlip"), direct ? 0.0f : static_cast<float>(size.y), direct ? 1.0f : -1.0f);
    };
    auto bindLayers = [&] {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, layers == 2 ? sceneColor_ : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, uiPicture_);
        glBindVertexArray(compositeVao_);
    };
    {
        // What differs from the last frame's picture: where the UI changed and, while the 3D view is its
        // kept still picture with things moving over it, where they are and where they were.
        const glm::ivec4 whole(0, 0, size.x, size.y);
        std::vector<glm::ivec4> damage;
        if (direct || BindScreenTarget(size) || screenLayers_ != layers || !keepStillPicture) {
            damage = {whole};
        } else {
            damage = uiChanged_;
            if (layers == 2) {
                damage.insert(damage.end(), moving_.begin(), moving_.end());
                damage.insert(damage.end(), lastMoving_.begin(), lastMoving_.end());
            }
            ScreenBoxes::Merge(damage, 8, 16);
            if (ScreenBoxes::Area(damage) * 2 > static_cast<long>(size.x) * size.y) damage = {whole};
        }
        screenLayers_ = direct ? -1 : layers;
        glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : screenFramebuffer_);
        glViewport(0, 0, size.x, size.y);
        bindLayers();  // after BindScreenTarget, which binds the screen's picture to make it
        glEnable(GL_SCISSOR_TEST);
        // A rectangle of the screen (x0, y0, x1, y1 from the lower left), rows y0 to y1 of it, in the
        // upside-down picture.
        auto pass = [&](const glm::ivec4& d, int y0, int y1, int which) {
            y0 = std::max(y0, d.y);
            y1 = std::min(y1, d.w);
            if (y1 <= y0 || d.z <= d.x) return;
            useComposite(which);
            glScissor(d.x, direct ? y0 : size.y - y1, d.z - d.x, y1 - y0);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ++stats_.drawCalls;
        };
        for (const glm::ivec4& d : damage) {
            if (layers == 1) {
                pass(d, 0, size.y, 1);
                continue;
            }
            // The rows the UI reaches lay it over the stretched scene; the rows between only stretch it
            // (the picture is empty there), without reading the UI's picture.
            int row = 0;
            for (glm::ivec2 band : ui_->bands()) {
                pass(d, row, band.x, 3);
                pass(d, band.x, band.y, 2);
                row = band.y;
            }
            pass(d, row, size.y, 3);
        }
        glDisable(GL_SCISSOR_TEST);
        stats_.screenPixels = ScreenBoxes::Area(damage);
        // Turned the right way up by the copy. Handed to the driver first: Mesa's software rasteriser
        // copied a picture still being laid (its first frame came out black) when the copy followed the
        // drawing without a flush between.
        if (!direct) {
            glFlush();
            glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, size.y, size.x, 0, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            ++stats_.drawCalls;
        }
    }
    lastMoving_.swap(moving_);
    lastMovingStill_ = movingStill_;
    uiChanged_.clear();
    stats_.uiQuads = ui_->widgets();
    glBindVertexArray(0);
}

bool GlRenderer::BindScreenTarget(glm::ivec2 size) {
    if (!screenFramebuffer_) {
        glGenFramebuffers(1, &screenFramebuffer_);
        glGenTextures(1, &screenPicture_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    if (size == screenSize_) return false;
    screenSize_ = size;
    glBindTexture(GL_TEXTURE_2D, screenPicture_);
    // In the window's own byte order where the driver has it (GL_EXT_texture_format_BGRA8888): the copy
    // to the window is then one of memory on the software rasteriser, not a pass over its pixels.
    static const bool bgra = [] {
        const auto* e = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return e && std::strstr(e, "GL_EXT_texture_format_BGRA8888");
    }();
    if (bgra)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, size.x, size.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screenPicture_, 0);
    return true;
}

void GlRenderer::UpdateUiPicture(glm::ivec2 size) {
    std::vector<glm::ivec4> regions = ui_->ChangedRegions(size);
    if (!uiFramebuffer_) {
        glGenFramebuffers(1, &uiFramebuffer_);
        glGenTextures(1, &uiPicture_);
        glGenVertexArrays(1, &compositeVao_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, uiFramebuffer_);
    if (uiPictureSize_ != size) {
        uiPictureSize_ = size;
        glBindTexture(GL_TEXTURE_2D, uiPicture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiPicture_, 0);
        regions = {glm::ivec4(0, 0, size.x, size.y)};
    }
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    // Cleared to nothing where it changed, and everything drawn again there alone.
    ui_->Submit(size, regions);
    uiChanged_ = regions;
    stats_.drawCalls += ui_->drawCalls();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::BindSceneTarget(glm::ivec2 size, bool stretched) {
    if (!sceneFramebuffer_) {
        glGenFramebuffers(1, &sceneFramebuffer_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    if (stretched != sceneStretched_ || size != sceneSize_) {
        // At the screen's own pixels each is read as it is.
        sceneStretched_ = stretched;
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, stretched ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, stretched ? GL_LINEAR : GL_NEAREST);
    }
    if (size == sceneSize_) return;
    sceneSize_ = size;
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    // What no camera covers stays black, as on the screen.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::BindStillTarget(glm::ivec2 size) {
    if (!stillFramebuffer_) {
        glGenFramebuffers(1, &stillFramebuffer_);
        glGenRenderbuffers(1, &stillColor_);
        glGenRenderbuffers(1, &stillDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
    if (size == stillSize_) return;
    stillSize_ = size;
    // The same formats as the scene's picture, so that copying it there is a copy of rows.
    glBindRenderbuffer(GL_RENDERBUFFER, stillColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, stillDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, stillColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stillDepth_);
}

void GlRenderer::CheckStillPicture(RenderSystem& system, const StillView& view, long frame, bool& valid,
                                   bool& redraw) {
    if (!(view == lastView_)) {
        lastView_ = view;
        viewSteadySince_ = frame;
    }
    long members = 0, resting = 0;
    bool memberChanged = false;
    for (MeshRenderer* r : system.meshRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        MeshRenderer::Seen& seen = r->seen_;
        const bool member = stillMembers_ >= 0 && seen.stillPicture == stillPicture_;
        const uint64_t version = r->transform().worldVersion();
        const MeshRenderer::Look look = r->look();
        if (version != seen.worldVersion || !(look == seen.look)) {
            seen.worldVersion = version;
            seen.look = look;
            seen.changedFrame = frame;
            memberChanged = memberChanged || member;
        }
        if (member)
            ++members;
        else if (!look.transparent && !look.water && !look.overlay && frame - seen.changedFrame >= kSteadyFrames)
            ++resting;
    }
    // A member hidden, disabled or destroyed is missing from the count.
    valid = stillMembers_ >= 0 && !memberChanged && members == stillMembers_ && view == stillView_;
    if (!valid) stillMembers_ = -1;
    redraw = frame - viewSteadySince_ >= kSteadyFrames &&
             (!valid || (resting > 0 && frame - stillDrawnFrame_ >= kSteadyFrames));
}

void GlRenderer::CollectItems(RenderSystem& system, const Camera& camera, const glm::mat4& viewProjection, Part part) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    opaque_.clear();
    transparent_.clear();
    overlay_.clear();
    const auto frustum = FrustumPlanes(viewProjection);
    for (MeshRenderer* r : system.meshRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        if (part != Part::All && (r->seen_.stillPicture == stillPicture_) != (part == Part::Still)) continue;
        int layer = r->gameObject().layer();
        if (!((camera.cullingMask >> layer) & 1u)) continue;
        const Material& m = r->material;
        Item item;
        glm::mat4 model = r->transform().localToWorldMatrix();
        // Skip what lies wholly outside the view (waves can lift water by their amplitude).
        float stretch = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        float radius =
            PrimitiveMesh::BoundingRadius(r->mesh) * stretch + (m.water ? WaveReach(m.waveAmplitude) : 0);
        if (SphereOutside(frustum, glm::vec3(model[3]), radius)) continue;
        bool mirrored = false;
        glm::mat3 normal = NormalMatrix(model, mirrored);
        std::memcpy(item.instance.model, glm::value_ptr(model), sizeof(item.instance.model));
        std::memcpy(item.instance.normal, glm::value_ptr(normal), sizeof(item.instance.normal));
        std::memcpy(item.instance.color, glm::value_ptr(m.color), sizeof(item.instance.color));
        const float params[4] = {m.emissive, m.fog ? 1.0f : 0.0f, m.water ? 1.0f : 0.0f, 0};
        std::memcpy(item.instance.params, params, sizeof(params));
        const float wave[4] = {m.waveAmplitude, m.waveLength, m.waveSpeed, m.water ? m.mainTextureOffset().x : 0};
        std::memcpy(item.instance.wave, wave, sizeof(wave));
        item.depth = glm::dot(glm::vec3(model[3]) - eye, forward);
        const bool coarse = PrimitiveMesh::HasCoarse(r->mesh) && item.depth > radius &&
                            radius * pixelsPerUnit_ < kCoarseBelowPixels * item.depth;
        item.key = (static_cast<int>(r->mesh) * 2 + (coarse ? 1 : 0)) * 4 + (m.water ? 2 : 0) + (mirrored ? 1 : 0);
        (m.overlay ? overlay_ : m.transparent ? transparent_ : opaque_).push_back(item);
    }
    // Opaque: by shape (one draw each), nearest first within a shape so hidden pixels are skipped early.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.depth < b.depth; });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    std::stable_sort(overlay_.begin(), overlay_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    stats_.meshes += static_cast<int>(opaque_.size() + transparent_.size() + overlay_.size());
}

void GlRenderer::DrawCamera(Engine& engine, RenderSystem& system, Camera& camera, glm::ivec2 target,
                            glm::ivec2 screen, bool mayKeepStill) {
    const glm::ivec2 size = target;
    glm::ivec4 viewport(static_cast<int>(std::round(camera.rect.x * static_cast<float>(size.x))),
                        static_cast<int>(std::round(camera.rect.y * static_cast<float>(size.y))),
                        static_cast<int>(std::round(camera.rect.z * static_cast<float>(size.x))),
                        static_cast<int>(std::round(camera.rect.w * static_cast<float>(size.y))));
    if (viewport.z <= 0 || viewport.w <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);

    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 projection = camera.projectionMatrix(camera.aspect(glm::vec2(screen)));
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();

    meshUniforms_.viewProjection = viewProjection;
    meshUniforms_.eye = eye;
    pixelsPerUnit_ = static_cast<float>(viewport.w) * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    meshUniforms_.fogColor = glm::vec3(camera.fogColor);
    meshUniforms_.fog = glm::vec3(camera.fogStart, camera.fogEnd, camera.fog ? 1.0f : 0.0f);
    ++meshUniformsVersion_;  // each program takes them when it first draws for this camera

    // The still part from its kept picture when it shows what drawing it now would.
    bool fromStill = false;
    const bool clearsAll =
        camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
    if (mayKeepStill && clearsAll) {
        const MeshUniforms& u = meshUniforms_;
        const StillView still{size,         viewport,      viewProjection,         eye,
                              forward,      camera.backgroundColor, camera.skyTopColor, camera.skyHorizonColor,
                              camera.skyBottomColor, camera.fogColor, u.fog,       camera.cullingMask,
                              static_cast<int>(camera.clearFlags), u.directions, u.colors, u.lightCount,
                              u.ambient};
        bool redraw = false;
        CheckStillPicture(system, still, engine.frameCount(), fromStill, redraw);
        if (redraw) {
            ++stillPicture_;
            stillMembers_ = 0;
            const long frame = engine.frameCount();
            for (MeshRenderer* r : system.meshRenderers()) {
                if (!r->isActiveAndEnabled()) continue;
                MeshRenderer::Seen& seen = r->seen_;
                if (seen.look.transparent || seen.look.water || seen.look.overlay ||
                    frame - seen.changedFrame < kSteadyFrames)
                    continue;
                seen.stillPicture = stillPicture_;
                ++stillMembers_;
            }
            stillView_ = still;
            stillDrawnFrame_ = frame;
            BindStillTarget(size);
            glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
            glDepthMask(GL_TRUE);
            const glm::vec4 clear = camera.clearFlags == CameraClearFlags::SolidColor ? camera.backgroundColor
                                                                                       : glm::vec4(0, 0, 0, 1);
            glClearColor(clear.r, clear.g, clear.b, clear.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            CollectItems(system, camera, viewProjection, Part::Still);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glDisable(GL_BLEND);
            DrawItems(opaque_);
            if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, projection);
            stats_.stillRedrawn = true;
            fromStill = true;
        }
        if (fromStill) {
            // Colour and depth, so that what moves is hidden by the still part as it would be.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFramebuffer_);
            glBlitFramebuffer(viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w, viewport.x,
                              viewport.y, viewport.x + viewport.z, viewport.y + viewport.w,
                              GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
            stats_.stillMeshes = static_cast<int>(stillMembers_);
        }
    }

    glDepthMask(GL_TRUE);
    switch (fromStill ? CameraClearFlags::Nothing : camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;  // the sky follows the opaque surfaces
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                         camera.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    CollectItems(system, camera, viewProjection, fromStill ? Part::Moving : Part::All);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque_);
    // Over the still part's sky, what moves shows where it is nearer than the far plane, as it would
    // under the sky drawn after it.
    if (camera.clearFlags == CameraClearFlags::Skybox && !fromStill) DrawSky(camera, projection);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent_);

    DrawParticles(engine, system, camera, view, projection);

    // Overlays over the finished picture: the scene's depth no longer hides them, their own does.
    if (!overlay_.empty()) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawItems(overlay_);
    }
    if (fromStill) NoteMoving(viewProjection, viewport, target, screen);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::NoteMoving(const glm::mat4& viewProjection, glm::ivec4 viewport, glm::ivec2 target,
                            glm::ivec2 screen) {
    movingStill_ = stillPicture_;
    const glm::ivec4 whole(0, 0, screen.x, screen.y);
    if (stats_.particles > 0) {  // not followed one by one
        moving_ = {whole};
        return;
    }
    const glm::vec2 toScreen = glm::vec2(screen) / glm::vec2(target);
    // A texel of the 3D picture reaches the screen pixels around it through the stretch's filtering.
    const glm::ivec2 margin = glm::ivec2(glm::ceil(toScreen)) + 2;
    for (const std::vector<Item>* list : {&opaque_, &transparent_, &overlay_})
        for (const Item& item : *list) {
            // The corners of the shape's box where the item puts it; waves lift and lower water.
            const MeshBuffers& mesh = meshes_[static_cast<size_t>(item.key / 4)];
            const glm::mat4 model = glm::make_mat4(item.instance.model);
            const float wave = (item.key / 2) % 2 ? WaveReach(item.instance.wave[0]) : 0.0f;
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (int corner = 0; corner < 16; ++corner) {
                const glm::vec3 local(corner & 1 ? mesh.high.x : mesh.low.x, corner & 2 ? mesh.high.y : mesh.low.y,
                                      corner & 4 ? mesh.high.z : mesh.low.z);
                const glm::vec3 p = glm::vec3(model * glm::vec4(local, 1)) + glm::vec3(0, corner & 8 ? wave : -wave, 0);
                const glm::vec4 clip = viewProjection * glm::vec4(p, 1);
                if (clip.w < 1e-3f) {  // reaches behind the eye
                    moving_ = {whole};
                    return;
                }
                const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-1), glm::vec2(1));
                const glm::vec2 px = glm::vec2(viewport.x, viewport.y) +
                                     (ndc * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
                lo = glm::min(lo, px);
                hi = glm::max(hi, px);
            }
            const glm::ivec2 a = glm::max(glm::ivec2(glm::floor(lo * toScreen)) - margin, glm::ivec2(0));
            const glm::ivec2 b = glm::min(glm::ivec2(glm::ceil(hi * toScreen)) + margin, screen);
            if (b.x > a.x && b.y > a.y) moving_.emplace_back(a, b);
        }
    ScreenBoxes::Merge(moving_, 8, 16);
}

void GlRenderer::UseMeshProgram(bool water) {
    ShaderProgram& program = *meshPrograms_[water ? 1 : 0];
    program.Use();
    long& version = meshProgramVersions_[water ? 1 : 0];
    if (version == meshUniformsVersion_) return;
    version = meshUniformsVersion_;
    const MeshUniforms& u = meshUniforms_;
    glUniform3fv(program.Uniform("uLightDirection"), kMaxLights, glm::value_ptr(u.directions[0]));
    glUniform3fv(program.Uniform("uLightColor"), kMaxLights, glm::value_ptr(u.colors[0]));
    glUniform1i(program.Uniform("uLightCount"), u.lightCount);
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(u.ambient));
    glUniform1f(program.Uniform("uTime"), u.time);
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(u.viewProjection));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(u.eye));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(u.fogColor));
    glUniform3fv(program.Uniform("uFog"), 1, glm::value_ptr(u.fog));
}

void GlRenderer::DrawSky(const Camera& camera, const glm::mat4& projection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    skyProgram_->Use();
    // Going through a 3x3 matrix drops the camera's position, so the sky turns with the camera but
    // does not shift as it moves.
    glm::mat4 rotation = glm::mat4(glm::mat3(camera.viewMatrix()));
    glm::mat4 inverse = glm::inverse(projection * rotation);
    glUniformMatrix4fv(skyProgram_->Uniform("uInverseRotationProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyProgram_->Uniform("uTop"), 1, glm::value_ptr(glm::vec3(camera.skyTopColor)));
    glUniform3fv(skyProgram_->Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(camera.skyHorizonColor)));
    glUniform3fv(skyProgram_->Uniform("uBottom"), 1, glm::value_ptr(glm::vec3(camera.skyBottomColor)));
    glBindVertexArray(skyVao_);
    // Six vertices per cell, as the constructor laid them out.
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++stats_.drawCalls;
}

void GlRenderer::DrawItems(const std::vector<Item>& items) {
    if (items.empty()) return;
    upload_.clear();
    upload_.reserve(items.size());
    for (const Item& i : items) upload_.push_back(i.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);
    // Consecutive items of the same shape and handedness are one instanced draw, cut where the binning
    // limit falls.
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start + 1;
        while (end < items.size() && items[end].key == items[start].key) ++end;
        int key = items[start].key;
        const MeshBuffers& mesh = meshes_[static_cast<size_t>(key / 4)];
        UseMeshProgram((key / 2) % 2 != 0);
        // The game's axes are left-handed, so outward faces wind clockwise on screen; mirrored ones the other way.
        glFrontFace(key % 2 ? GL_CCW : GL_CW);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const auto triangles = static_cast<size_t>(mesh.indexCount / 3);
        for (size_t first = start; first < end;) {
            size_t count = end - first;
            if (binLimit_ > 0) {
                if (binned_ > 0 && binned_ + triangles > binLimit_) FlushBinned();
                count = std::min(count, std::max<size_t>(1, (binLimit_ - binned_) / std::max<size_t>(triangles, 1)));
                binned_ += count * triangles;
            }
            BindInstanceAttributes(first);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(count));
            ++stats_.drawCalls;
            first += count;
        }
        start = end;
    }
    glFrontFace(GL_CCW);
}

void GlRenderer::FlushBinned() {
    // Drawn while the rasteriser's threads work on what came before, one batch ahead at most: a fence
    // marks each flushed batch, and the one before must be done before this one is handed over.
    binned_ = 0;
    batches_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
    while (batches_.size() > 1) {
        glClientWaitSync(batches_.front(), 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(batches_.front());
        batches_.pop_front();
    }
}

// Gathers the playing emitters, works out their particles on the CPU, uploads them in one buffer
// and draws them in runs of equal blending.
void GlRenderer::DrawParticles(Engine& engine, RenderSystem& system, const Camera& camera, const glm::mat4& view,
                               const glm::mat4& projection) {
    struct Emitter {
        ParticleVisual* visual;
        float depth;
        double t;
        const ParticleEffect* effect;
    };
    std::vector<Emitter> emitters;
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    for (ParticleVisual* v : system.particleVisuals()) {
        if (!v->isActiveAndEnabled()) continue;
        if (!((camera.cullingMask >> v->gameObject().layer()) & 1u)) continue;
        auto* effect = v->GetComponent<ParticleEffect>();
        if (!effect || !effect->IsPlaying()) continue;
        // The third value is the time since the effect started, which Evaluate turns into
        // particles.
        emitters.push_back(
            {v, glm::dot(v->transform().position() - eye, forward), engine.time() - effect->startTime(), effect});
    }
    if (emitters.empty()) return;
    // Whole emitters are sorted, not single particles, so particles of overlapping emitters are
    // not interleaved by depth.
    std::stable_sort(emitters.begin(), emitters.end(),
                     [](const Emitter& a, const Emitter& b) { return a.depth > b.depth; });

    particleUpload_.clear();
    struct Run {
        size_t start, count;
        ParticleBlend blend;
    };
    std::vector<Run> runs;
    std::vector<ParticleVisual::Particle> particles;
    for (const Emitter& e : emitters) {
        e.visual->Evaluate(e.t, e.effect->duration, e.effect->loop, particles);
        if (particles.empty()) continue;
        glm::mat4 model = e.visual->transform().localToWorldMatrix();
        glm::vec3 s = e.visual->transform().lossyScale();
        // A quad has a single size, so it takes the mean of the axis scales: (1, 2, 3) gives 2.
        // The absolute values keep mirroring from shrinking it.
        float sizeScale = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.0f;
        size_t start = particleUpload_.size();
        for (const auto& p : particles) {
            glm::vec3 w = glm::vec3(model * glm::vec4(p.position, 1));
            particleUpload_.push_back({{w.x, w.y, w.z, p.size * sizeScale},
                                       {p.color.r, p.color.g, p.color.b, p.color.a},
                                       static_cast<float>(e.visual->sprite)});
        }
        // Just neighbours are merged, which keeps the back-to-front order. Two alpha-blended
        // emitters of 10 and 5 particles followed by an additive one of 8 give the runs (0, 15)
        // and (15, 8).
        if (!runs.empty() && runs.back().blend == e.visual->blend)
            runs.back().count += particles.size();
        else
            runs.push_back({start, particles.size(), e.visual->blend});
    }
    if (particleUpload_.empty()) return;
    stats_.particles += static_cast<int>(particleUpload_.size());

    particleProgram_->Use();
    glUniformMatrix4fv(particleProgram_->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(particleProgram_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleUpload_.size() * sizeof(ParticleInstance)),
                 particleUpload_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer opaque surfaces but do not hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    for (const Run& run : runs) {
        // Additive particles brighten the colour and leave the picture's alpha as it is, through
        // the factors zero and one.
        if (run.blend == ParticleBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // As in BindInstanceAttributes, the run's start goes into the offsets. Position with size,
        // colour and sprite lie at bytes 0, 16 and 32 of ParticleInstance.
        auto base = run.start * sizeof(ParticleInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 16));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 32));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
    }
}

// Gives false for an empty size or a failed read, and rgba then keeps its old content.
bool GlRenderer::ReadPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0) return false;
    const auto row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Clears errors left by earlier calls, so that the check after the read reports the read
    // itself.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // OpenGL reads bottom row first; pictures start at the top.
    rgba.resize(raw.size());
    // For a height of 3, row 0 of the picture comes from row 2 of the raw data.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(size.y - 1 - y) * row], row);
    return true;
}
