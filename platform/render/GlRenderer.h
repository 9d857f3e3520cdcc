#pragma once
// GlRenderer: draws the scene and the UI with OpenGL ES 3.0 (GLSL ES 3.00 shaders, as on Android).
//
// A frame, for each camera in depth order: the clear (colour or depth), opaque meshes instanced per
// shape, the sky gradient where nothing opaque is, transparent meshes farthest first, then particle
// sprites; after every camera, the
// UI on top of the whole screen. The cameras draw into an offscreen picture of the share of the screen's
// pixels their render scale asks for (the window has no depth buffer of its own), stretched onto the
// screen (linear filtering) below a scale of 1, in the same pass that lays the UI over it at full
// resolution. The UI is drawn into a
// picture of its own, kept from frame to frame and drawn again only in the rectangles where its
// triangles changed, and laid over the frame.
// The first camera's still part (the sky and the opaque meshes whose Transforms and looks have not
// changed for a while; never water, transparent or overlay surfaces, nor particles) is kept in a picture
// of its own, colour and depth, while the camera, the lights and those meshes stay as they were: each
// frame copies it and draws only the rest over it, which is the picture drawing everything gives. It is
// drawn again once the view has settled after any of them changed (moved, shown, hidden, destroyed, its
// look or layer changed), and to take in meshes that have come to rest. Only a scaled 3D view keeps one.
// A 3D view, or UI alone, is laid into a picture of the whole screen that is kept too: only where
// the UI changed and, over a kept still part, where what moves is and was the frame before, is it laid
// again; it is copied to the window every frame (the window's own pixels are not kept between frames).
// A 3D view that changed all over (a race's moving camera) is laid straight into the window, and the
// screen's picture given up until it serves again.
// Meshes are lit by the directional lights and the ambient light, and
// fogged by the camera's fog. Water surfaces move in the vertex shader with the game time. On Mesa's
// software rasteriser the meshes are handed over in batches of a bounded number of triangles.
//
// Needs a current OpenGL ES 3 context for its whole life (the Window's).

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"

class Camera;
class RenderSystem;
class UiRenderer;

class GlRenderer final : public Renderer {
public:
    struct Stats {
        int cameras = 0;
        int meshes = 0;
        int particles = 0;
        int uiQuads = 0;
        int drawCalls = 0;
        int stillMeshes = 0;       // meshes that came from the kept still picture
        bool stillRedrawn = false;  // the still picture was drawn again
        long screenPixels = 0;      // of the screen laid again this frame (0: the 3D view drew at its pixels)
    };

    static constexpr int kMaxLights = 4;

    // Throws std::runtime_error when a shader does not build.
    GlRenderer();
    ~GlRenderer() override;

    const char* name() const override;
    void Draw(Engine& engine, glm::ivec2 size) override;
    bool ReadPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) override;

    // What the last frame drew.
    const Stats& stats() const { return stats_; }
    // Whether the last Draw left the picture as it was: a screen of UI alone (no camera) whose every
    // vertex is the last drawn frame's is not drawn again, and need not be presented.
    bool unchanged() const { return unchanged_; }
    // At most this many mesh triangles are handed to the driver between flushes (0: the driver flushes
    // as it sees fit); set on Mesa's software rasteriser, which holds every triangle until a flush.
    void SetBinLimit(size_t triangles) { binLimit_ = triangles; }
    // The next Draw draws whatever it finds (a picture to be read back).
    void RedrawNext() { redrawNext_ = true; }
    UiRenderer& ui() { return *ui_; }
    // Whether the still part of the 3D view is kept from frame to frame, and the screen's picture laid
    // again only where it changed (false: everything is drawn every frame, the picture to compare with).
    bool keepStillPicture = true;
    // Frames a mesh, and the view, must stay unchanged before they go into the still picture.
    static constexpr long kSteadyFrames = 30;

private:
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        glm::vec3 low{1e9f}, high{-1e9f};  // the box about the shape's origin that holds it
    };
    // One mesh instance as the vertex shader reads it.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float params[4];  // emissive, fog, water, unused
        float wave[4];    // amplitude, length, speed, ripple offset (u)
    };
    struct Item {
        int key;  // (shape * 2 + coarse) * 4 + water * 2 + mirrored
        float depth;
        Instance instance;
    };
    struct ParticleInstance {
        float positionSize[4];
        float color[4];
        float sprite;
    };

    // What the still part of a camera's picture depends on besides its meshes.
    struct StillView {
        glm::ivec2 target{0};
        glm::ivec4 viewport{0};
        glm::mat4 viewProjection{1};
        glm::vec3 eye{0}, forward{0};
        glm::vec4 background{0}, skyTop{0}, skyHorizon{0}, skyBottom{0}, fogColor{0};
        glm::vec3 fog{0};
        uint32_t cullingMask = 0;
        int clearFlags = -1;
        std::array<glm::vec3, kMaxLights> directions{}, colors{};
        int lightCount = 0;
        glm::vec3 ambient{0};
        bool operator==(const StillView&) const = default;
    };

    // `target`: the pixels drawn into; `screen`: the screen's, which give the camera its shape. With
    // `mayKeepStill` the camera's still part may come from the kept still picture.
    void DrawCamera(Engine& engine, RenderSystem& system, Camera& camera, glm::ivec2 target, glm::ivec2 screen,
                    bool mayKeepStill);
    // Brings every renderer's record up to date and says whether the kept still picture still shows
    // what it would show now, and whether it should be drawn again (to be used) this frame.
    void CheckStillPicture(RenderSystem& system, const StillView& view, long frame, bool& valid, bool& redraw);
    // Binds the still picture's framebuffer of that size, made or resized as needed.
    void BindStillTarget(glm::ivec2 size);
    enum class Part { All, Still, Moving };
    // Fills and sorts the opaque, transparent and overlay lists with that part of what the camera sees.
    void CollectItems(RenderSystem& system, const Camera& camera, const glm::mat4& viewProjection, Part part);
    // Binds the 3D view's picture of that size, made or resized as needed; `stretched` when the screen has
    // more pixels (filtered linearly) rather than as many.
    void BindSceneTarget(glm::ivec2 size, bool stretched);
    // Binds the screen's picture of that size; true when it was made or resized (it holds nothing).
    bool BindScreenTarget(glm::ivec2 size);
    // Where on the screen what was just drawn over the kept still picture lies (moving_).
    void NoteMoving(const glm::mat4& viewProjection, glm::ivec4 viewport, glm::ivec2 target, glm::ivec2 screen);
    // Brings the UI's own picture up to date with the prepared UI, drawing only where it changed.
    void UpdateUiPicture(glm::ivec2 size);
    void DrawSky(const Camera& camera, const glm::mat4& projection);
    void DrawItems(const std::vector<Item>& items);
    // Uses the mesh program (or the water one), giving it this camera's uniforms if it has not had them.
    void UseMeshProgram(bool water);
    void DrawParticles(Engine& engine, RenderSystem& system, const Camera& camera, const glm::mat4& view,
                       const glm::mat4& projection);
    void BindInstanceAttributes(size_t firstInstance);
    // Hands what was drawn since the last flush to the driver (see binLimit_).
    void FlushBinned();

    ProgramCache programCache_{ProgramCache::DefaultFolder()};  // before the programs that use it
    std::unique_ptr<ShaderProgram> skyProgram_, particleProgram_;
    std::array<std::unique_ptr<ShaderProgram>, 4> compositePrograms_;  // by the layers laid (LAYERS 1 to 3)
    std::array<std::unique_ptr<ShaderProgram>, 2> meshPrograms_;  // plain surfaces, water
    // What the mesh programs read, for the frame (lights, time) and the camera being drawn.
    struct MeshUniforms {
        std::array<glm::vec3, kMaxLights> directions{}, colors{};
        int lightCount = 0;
        glm::vec3 ambient{0};
        float time = 0;
        glm::mat4 viewProjection{1};
        glm::vec3 eye{0}, fogColor{0}, fog{0};
    };
    MeshUniforms meshUniforms_;
    long meshUniformsVersion_ = 0;
    std::array<long, 2> meshProgramVersions_{-1, -1};
    // Each shape fine, then coarse (for shapes a few pixels across): shape * 2 + coarse.
    std::array<MeshBuffers, kPrimitiveTypeCount * 2> meshes_{};
    // The size of a unit at unit depth in the camera's picture, in pixels, for choosing coarse shapes.
    float pixelsPerUnit_ = 0;
    // A round shape whose radius is drawn at fewer pixels than this is drawn coarse.
    static constexpr float kCoarseBelowPixels = 12;
    GLuint instanceBuffer_ = 0;
    GLuint skyVao_ = 0, skyGrid_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleBuffer_ = 0;
    GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // the scaled 3D picture
    glm::ivec2 sceneSize_{0};
    bool sceneStretched_ = false;
    GLuint uiFramebuffer_ = 0, uiPicture_ = 0, compositeVao_ = 0;  // the UI's cached picture
    glm::ivec2 uiPictureSize_{0};
    GLuint stillFramebuffer_ = 0, stillColor_ = 0, stillDepth_ = 0;  // the first camera's still part
    glm::ivec2 stillSize_{0};
    StillView stillView_, lastView_;  // what the still picture was drawn for; the last frame's view
    long viewSteadySince_ = 0;         // the frame the view last changed
    long stillPicture_ = 0;            // which still picture is kept; renderers drawn into it carry it
    long stillMembers_ = -1;           // how many renderers it holds; -1: none is kept
    long stillDrawnFrame_ = 0;
    // The screen's picture (upside down, see the composite pass), laid again only where it changed and
    // copied to the window every frame: the window's own pixels are not kept from one frame to the next.
    GLuint screenFramebuffer_ = 0, screenPicture_ = 0;
    glm::ivec2 screenSize_{0};
    int screenLayers_ = -1;  // what the last frame laid in it (LAYERS); -1: nothing
    bool composedOnce_ = false;  // a picture has been laid on the screen
    // The screen's boxes (x0, y0, x1, y1) that changed: the UI's this frame, and what moved over the
    // kept still picture this frame and the last, with the still picture each was over (-1: none).
    std::vector<glm::ivec4> uiChanged_, moving_, lastMoving_;
    long movingStill_ = -1, lastMovingStill_ = -1;
    std::unique_ptr<UiRenderer> ui_;
    Stats stats_;
    bool unchanged_ = false;
    bool redrawNext_ = false;
    bool lastUiOnly_ = false;  // the last frame drawn had no camera
    size_t binLimit_ = 0;      // triangles drawn between flushes at most (0: the driver decides)
    size_t binned_ = 0;        // triangles drawn since the last flush
    std::deque<GLsync> batches_;  // this frame's flushed batches that may still be drawing
    // Per-frame scratch, kept to avoid reallocating.
    std::vector<Item> opaque_, transparent_, overlay_;
    std::vector<Instance> upload_;
    std::vector<ParticleInstance> particleUpload_;
};
