#pragma once
// UiRenderer: draws every canvas's widgets over the whole screen, back to front as Canvas::InDrawOrder
// and Canvas::DrawList give them.
//
// Everything goes into one vertex list of triangles and is drawn in as few calls as textures allow:
// plain and shaped images (rectangles, rounded rectangles, circles, triangles, stars, computed in the
// fragment shader with smooth edges) need no texture and join any batch; text and icon glyphs use the
// glyph atlas; pictures use their own texture. Fill amounts draw the part Image::FillPolygon gives; a
// RectMask's clip rectangle is applied per pixel. Rotated and scaled widgets are drawn as placed.
//
// Needs a current OpenGL ES 3 context for its whole life.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/FontMeasure.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextAtlas.h"

struct UiDrawItem;
class ProgramCache;
class Image;
class Text;

class UiRenderer {
public:
    // Keeps its program in `cache` (none: compiled at every start).
    explicit UiRenderer(const ProgramCache* cache = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI onto a screen of `size` pixels; returns how many widgets were drawn.
    int Draw(glm::ivec2 size);
    // Draw in two halves: Prepare places this frame's UI and tells whether it is the picture that the
    // last Submit drew, vertex for vertex; Submit then draws it, or with `regions` clears each of those
    // rectangles (x0, y0, x1, y1 from the lower-left corner) to nothing and draws it there alone (none:
    // the prepared UI is only remembered as drawn).
    bool Prepare(glm::ivec2 size);
    int Submit(glm::ivec2 size);
    int Submit(glm::ivec2 size, const std::vector<glm::ivec4>& regions);
    // After Prepare: the rectangles of pixels that differ between the prepared UI and the last submitted
    // one, as far as can be told triangle by triangle, apart where they lie apart (a few at most, none
    // overlapping); the whole screen when the two differ in their triangles' count or order of textures.
    std::vector<glm::ivec4> ChangedRegions(glm::ivec2 size) const;
    // Widgets drawn by the last Submit.
    int widgets() const { return widgets_; }
    // The rows (y0, y1 from the bottom) the last Submit's triangles reach, in a few bands: all that
    // laying the UI's picture over a frame has to cover.
    const std::vector<glm::ivec2>& bands() const { return bands_; }
    int drawCalls() const { return drawCalls_; }
    TextAtlas& text() { return *text_; }

    // Where pictures with a relative path are read from.
    std::string contentDirectory;

private:
    struct Vertex {
        float position[2];  // pixels from the lower-left corner of the screen
        float uv[2];        // texture coordinates
        float local[2];     // position in the widget's unit square, for shapes
        uint8_t color[4];
        float shape[4];  // mode, shape parameter, widget width and height in pixels
        float clip[4];   // x0, y0, x1, y1 in pixels
    };
    // The widget's frame in pixels: its lower-left corner and one pixel along its x and y.
    struct Frame {
        glm::vec2 origin, ex, ey;
        float width, height;
        glm::vec4 clip;
        glm::vec4 color;
    };
    struct Batch {
        GLuint texture;
        size_t first, count;
    };

    void Build(glm::ivec2 size);
    // Remembers the prepared UI as drawn and uploads it; false when there is nothing to draw.
    bool Record(glm::ivec2 size);
    void DrawBatches(glm::ivec2 size);
    void AddImage(const Frame& f, const Image& image);
    void AddText(const Frame& f, const Text& text, int pixelSize, int minimumPixelSize);
    void AddGlyphs(const Frame& f, const std::string& utf8, int pixelSize, bool bold, int alignment);
    void AddFittedGlyph(const Frame& f, const std::string& utf8);
    void Emit(const Frame& f, GLuint texture, float mode, float parameter, const std::vector<glm::vec2>& units,
              const std::vector<glm::vec2>& uvs);
    void EmitQuad(const Frame& f, GLuint texture, float mode, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                  glm::vec2 uvMax);
    GLuint Picture(const std::string& path);

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<TextAtlas> text_;
    // How each label was last fitted into its rect, kept while its text, size and rect stay the same.
    struct Fitted {
        std::string text;
        int pixelSize = 0, minimum = 0;
        glm::ivec2 box{0};
        bool bold = false;
        std::string lines;  // joined by line breaks
        int fittedSize = 0;
    };
    FontMeasure measure_;
    std::unordered_map<const Text*, Fitted> fitted_;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Vertex> drawnVertices_;  // what the last Submit drew
    std::vector<Batch> drawnBatches_;
    glm::ivec2 drawnSize_{0};
    std::vector<glm::ivec2> bands_;
    std::unordered_map<std::string, GLuint> pictures_;  // 0: could not be read
    int drawCalls_ = 0;
    int widgets_ = 0;
};
