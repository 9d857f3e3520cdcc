/*
 * Flattens the canvases' draw lists into triangles in memory, compares them with those drawn last,
 * and sends them to OpenGL in batches split by texture. Build turns a draw item into a Frame in
 * pixels and hands it to AddImage or AddText, whose output goes through Emit into vertices_ and
 * batches_. Prepare has to come first, since it fills those lists; ChangedRegions belongs between
 * it and Submit, because Record, inside Submit, overwrites the remembered lists it compares with.
 * Mode, size, colour and clip rectangle travel in the vertices, so a change of shape needs no new
 * draw call.
 */
#include "platform/render/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/device/ContentFolder.h"
#include "platform/render/PngFile.h"
#include "platform/render/ScreenBoxes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawItem.h"

namespace {

// Modes of the fragment shader.
constexpr float kSolid = 0, kPicture = 1, kGlyph = 2, kRounded = 3, kCircle = 4, kTriangle = 5, kStar = 6;

// Maps pixels to clip space with y up: on a screen 800 wide, x = 200 gives -0.5. The shape and
// clip outputs are flat because the vertices of a triangle carry the same values, which
// interpolation could only blur.
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vClip;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vClip = aClip;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, negative inside, and 0.5 - d turns them into coverage: 1
// at half a pixel inside, 0.5 on the edge, 0 at half a pixel outside. Modes arrive as floats, so
// they are told apart at the halves between them. The corner parameter is a fraction of the
// shorter side, at most 0.5: 0.25 on a 200 by 80 box is a radius of 20 pixels. Clipping tests
// gl_FragCoord, so the target's pixels must line up with the screen's.
const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// A five-pointed star of outer radius r, inner radius r * rf, one point up.
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
        discard;
    float mode = vShape.x;
    vec4 color = vColor;
    // One sample for pictures and glyphs alike: the software rasteriser runs every branch for every
    // pixel, so two branches that sample would sample twice.
    if (mode > 0.5 && mode < 2.5) {
        vec4 texel = texture(uTexture, vUv);
        color = mode < 1.5 ? color * texel : vec4(color.rgb, color.a * texel.r);
    } else if (mode > 2.5) {
        vec2 size = max(vShape.zw, vec2(1.0));
        vec2 p = (vLocal - 0.5) * size;  // pixels from the centre
        vec2 halfSize = size * 0.5;
        float d;
        if (mode < 3.5) {
            d = RoundedBox(p, halfSize, clamp(vShape.y, 0.0, 0.5) * min(size.x, size.y));
        } else if (mode < 4.5) {
            d = (length(p / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
        } else if (mode < 5.5) {
            d = Triangle(p, vec2(0.0, halfSize.y), vec2(-halfSize.x, -halfSize.y), vec2(halfSize.x, -halfSize.y));
        } else {
            float m = min(halfSize.x, halfSize.y);
            d = Star(p / halfSize * m, m, 0.45);
        }
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

// Colours outside 0 to 1 are clamped before rounding, as the cast to a byte could not hold them;
// 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

UiRenderer::UiRenderer(const ProgramCache* cache) : contentDirectory(ContentFolder::Path().string()) {
    program_ = std::make_unique<ShaderProgram>("ui", kUiVertex, kUiFragment, cache);
    text_ = std::make_unique<TextAtlas>();
    // Missing fonts cost the text alone: AddText and AddFittedGlyph test ok() and return, while
    // images are still drawn.
    if (!text_->ok()) std::fprintf(stderr, "render: text is not drawn: %s\n", text_->error().c_str());
    // The vertex array remembers the buffer and the layout set below, so DrawBatches has only to
    // bind it. The attribute numbers must match the locations in kUiVertex, and the formats must
    // match the fields of Vertex.
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto field = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, field(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, field(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, field(offsetof(Vertex, local)));
    glEnableVertexAttribArray(3);
    // GL_TRUE makes the shader see the bytes 0 to 255 as 0 to 1, which reverses Byte.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, field(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, field(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, field(offsetof(Vertex, clip)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (auto& [path, texture] : pictures_)
        if (texture) glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// A failed read is kept as 0 like any other result, so a missing file is tried and reported once
// rather than every frame. The key is the path as given, so a later change of contentDirectory
// does not reload pictures already looked up.
GLuint UiRenderer::Picture(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    std::string full =
        (!path.empty() && path[0] == '/') || contentDirectory.empty() ? path : contentDirectory + "/" + path;
    GLuint texture = 0;
    PngFile::Picture picture;
    std::string error;
    if (PngFile::Read(full, picture, error)) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.rgba.data());
        // There are no mipmaps, and OpenGL's default minifying filter needs them: without this
        // line the texture would count as incomplete and not show its picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        std::fprintf(stderr, "render: %s\n", error.c_str());
    }
    pictures_.emplace(path, texture);
    return texture;
}

// Adds one polygon, given in fractions of the frame's width and height (0,0 is the lower-left
// corner). uvs is either empty or as long as units. The polygon is cut into a fan, so the whole of
// it must be visible from its first point: four points give triangles 0 1 2 and 0 2 3, six
// vertices in all.
void UiRenderer::Emit(const Frame& f, GLuint texture, float mode, float parameter, const std::vector<glm::vec2>& units,
                      const std::vector<glm::vec2>& uvs) {
    if (units.size() < 3) return;
    // A new batch starts only when both the running batch and this polygon have a texture and the
    // two differ. Polygons without one join what is there, and an untextured batch takes on the
    // first texture that comes: solid, glyph, solid, picture makes two batches, the first holding
    // three polygons. Drawing order is kept throughout.
    if (batches_.empty() || (texture && batches_.back().texture && batches_.back().texture != texture))
        batches_.push_back({texture, vertices_.size(), 0});
    if (texture) batches_.back().texture = texture;
    auto vertex = [&](size_t i) {
        Vertex v;
        glm::vec2 p = f.origin + f.ex * (units[i].x * f.width) + f.ey * (units[i].y * f.height);
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.uv[0] = uvs.empty() ? 0 : uvs[i].x;
        v.uv[1] = uvs.empty() ? 0 : uvs[i].y;
        v.local[0] = units[i].x;
        v.local[1] = units[i].y;
        v.color[0] = Byte(f.color.r);
        v.color[1] = Byte(f.color.g);
        v.color[2] = Byte(f.color.b);
        v.color[3] = Byte(f.color.a);
        v.shape[0] = mode;
        v.shape[1] = parameter;
        v.shape[2] = f.width;
        v.shape[3] = f.height;
        v.clip[0] = f.clip.x;
        v.clip[1] = f.clip.y;
        v.clip[2] = f.clip.z;
        v.clip[3] = f.clip.w;
        vertices_.push_back(v);
    };
    // A fan around the first point.
    for (size_t i = 1; i + 1 < units.size(); ++i) {
        vertex(0);
        vertex(i);
        vertex(i + 1);
    }
    // Batches lie one after another in vertices_, so the last one reaches to the end of the list.
    batches_.back().count = vertices_.size() - batches_.back().first;
}

void UiRenderer::EmitQuad(const Frame& f, GLuint texture, float mode, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                          glm::vec2 uvMax) {
    // min / max are pixels in the widget's frame; uvMin is the texel at the top-left of the bitmap.
    float w = std::max(f.width, 1e-6f), h = std::max(f.height, 1e-6f);
    // Emit multiplies the units by width and height again, so the pixels come back as they were:
    // 30 in a width of 120 becomes 0.25, then 30. The tiny lower bound avoids dividing by zero
    // when text stands in a rect without area.
    Frame unitFrame = f;
    unitFrame.width = w;
    unitFrame.height = h;
    std::vector<glm::vec2> units{
        {min.x / w, min.y / h}, {min.x / w, max.y / h}, {max.x / w, max.y / h}, {max.x / w, min.y / h}};
    // Texture rows go down the bitmap while y goes up on the screen, so the lower corners take
    // uvMax.y.
    std::vector<glm::vec2> uvs{{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}};
    Emit(unitFrame, texture, mode, 0, units, uvs);
}

// Chooses how an image is drawn: a glyph sprite without a picture goes to AddFittedGlyph, a
// picture is textured, other shapes set a shader mode, and an image without a sprite is a plain
// rectangle. An empty fill polygon draws nothing.
void UiRenderer::AddImage(const Frame& f, const Image& image) {
    std::vector<glm::vec2> polygon = image.FillPolygon();
    if (polygon.empty()) return;
    const Sprite* sprite = image.sprite.get();
    if (sprite && sprite->shape == SpriteShape::Glyph && !sprite->hasImage()) {
        AddFittedGlyph(f, sprite->glyph);
        return;
    }
    float mode = kSolid, parameter = 0;
    GLuint texture = 0;
    std::vector<glm::vec2> uvs;
    if (sprite && sprite->hasImage()) {
        texture = Picture(sprite->imagePath);
        // When the picture could not be read, the mode stays kSolid and the widget shows as a
        // plain area in its own colour.
        if (texture) {
            mode = kPicture;
            for (glm::vec2 p : polygon) uvs.emplace_back(p.x, 1 - p.y);  // pictures are stored top row first
        }
    } else if (sprite) {
        switch (sprite->shape) {
            case SpriteShape::Rectangle:
                break;
            case SpriteShape::RoundedRectangle:
                mode = kRounded;
                parameter = sprite->cornerRadius;
                break;
            case SpriteShape::Circle:
                mode = kCircle;
                break;
            case SpriteShape::Triangle:
                mode = kTriangle;
                break;
            case SpriteShape::Star:
                mode = kStar;
                break;
            // Not reached, as such a sprite without a picture has already returned above.
            case SpriteShape::Glyph:
                break;
        }
    }
    Emit(f, texture, mode, parameter, polygon, uvs);
}

void UiRenderer::AddGlyphs(const Frame& f, const std::string& utf8, int pixelSize, bool bold, int alignment) {
    const int rendered = TextAtlas::RenderSize(pixelSize);
    // Glyphs are laid out at the rendered size and every measure is scaled by k to the wanted one:
    // text of 50 pixels rendered at 52 would have k of about 0.96.
    const float k = static_cast<float>(pixelSize) / static_cast<float>(rendered);
    const auto& lines = text_->Layout(utf8, rendered, bold);
    TextAtlas::Metrics m = text_->FontMetrics(rendered, bold);
    float ascent = m.ascent * k, lineSkip = m.lineSkip * k;
    // Height from the top of the first line to the bottom of the last: three lines with ascent 18,
    // descent 5 and line skip 26 make 2 * 26 + 18 + 5 = 75.
    float block = static_cast<float>(lines.size() - 1) * lineSkip + ascent + m.descent * k;
    // For example, 5 gives column 2 and row 1, the middle right.
    int column = alignment % 3, row = alignment / 3;  // TextAnchor: upper, middle, lower rows of left, centre, right
    // y goes up, so top is where the first line begins. With a height of 100 and a block of 75,
    // the middle row gives 87.5, leaving 12.5 above and below; the lower row gives 75, so the
    // block ends at 0.
    float top = row == 0 ? f.height : row == 1 ? (f.height + block) * 0.5f : block;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        float width = line.width * k;
        float x = column == 0 ? 0 : column == 1 ? (f.width - width) * 0.5f : f.width - width;
        glm::vec2 pen(x, top - ascent - static_cast<float>(i) * lineSkip);
        for (const auto& g : line.glyphs)
            EmitQuad(f, text_->texture(), kGlyph, pen + g.min * k, pen + g.max * k, g.uvMin, g.uvMax);
    }
}

void UiRenderer::AddText(const Frame& f, const Text& text, int pixelSize, int minimumPixelSize) {
    if (text.text.empty() || pixelSize <= 0 || !text_->ok()) return;
    // Cutting the box to whole pixels keeps changes of less than a pixel from causing a new fit,
    // unless they cross a whole number.
    const glm::ivec2 box(static_cast<int>(f.width), static_cast<int>(f.height));
    // The label's address is the key, but everything the fit depends on is compared too, so
    // another label at the same address cannot get a wrong fit. A new entry has fittedSize 0,
    // which forces the first fit.
    Fitted& fit = fitted_[&text];
    if (fit.text != text.text || fit.pixelSize != pixelSize || fit.minimum != minimumPixelSize || fit.box != box ||
        fit.bold != text.bold || fit.fittedSize == 0) {
        const TextFit::Result r =
            TextFit::Fit(text.text, pixelSize, minimumPixelSize, glm::vec2(box), text.bold, measure_);
        fit = {text.text, pixelSize, minimumPixelSize, box, text.bold, "", r.pixelSize};
        // Joining the fitted lines with line breaks makes Layout split the text exactly where
        // TextFit did.
        for (size_t i = 0; i < r.lines.size(); ++i) fit.lines += (i ? "\n" : "") + r.lines[i];
    }
    AddGlyphs(f, fit.lines, fit.fittedSize, text.bold, static_cast<int>(text.alignment));
}

void UiRenderer::AddFittedGlyph(const Frame& f, const std::string& utf8) {
    if (utf8.empty() || !text_->ok() || f.height < 1) return;
    // This size only decides how sharply the glyph is rendered; the quads are scaled again below
    // from the ink's real bounds. A rect 100 pixels high asks for 80.
    const int size = TextAtlas::RenderSize(std::max(1, static_cast<int>(f.height * 0.8f)));
    const auto& lines = text_->Layout(utf8, size, false);
    if (lines.empty() || lines[0].glyphs.empty()) return;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& g : lines[0].glyphs) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    // Scale the ink to fill 80% of the rect's height, or less to fit its width, and centre it.
    glm::vec2 ink = glm::max(hi - lo, glm::vec2(1));
    // In a 100 by 100 rect, ink of 40 by 50 gives min(80 / 50, 90 / 40) = 1.6, so it is drawn 64
    // by 80. Ink is at least 1 each way, so neither division is by zero.
    float k = std::min(f.height * 0.8f / ink.y, f.width * 0.9f / ink.x);
    glm::vec2 shift = glm::vec2(f.width, f.height) * 0.5f - (lo + hi) * 0.5f * k;
    for (const auto& g : lines[0].glyphs)
        EmitQuad(f, text_->texture(), kGlyph, g.min * k + shift, g.max * k + shift, g.uvMin, g.uvMax);
}

// Rebuilds the vertex and batch lists from nothing, so it can be run twice in one frame. It makes
// no draw calls, though a picture seen for the first time is loaded on the way.
void UiRenderer::Build(glm::ivec2 size) {
    vertices_.clear();
    batches_.clear();
    widgets_ = 0;
    // Dropping the fits costs only a new fit for the labels still shown.
    if (fitted_.size() > 4096) fitted_.clear();  // labels come and go with the scenes
    const glm::vec4 noClip(-1e9f, -1e9f, 1e9f, 1e9f);
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        const float k = canvas->scaleFactor();
        for (const UiDrawItem& item : canvas->DrawList()) {
            if (!item.graphic || item.color.a <= 0) continue;
            Frame f;
            // Corners are in canvas units and k makes them pixels. Corner 0 is the origin, 1 lies
            // up from it and 3 to its right; the fourth follows from the two axes.
            glm::vec2 ll = item.corners[0] * k, ul = item.corners[1] * k, lr = item.corners[3] * k;
            f.origin = ll;
            f.width = glm::length(lr - ll);
            f.height = glm::length(ul - ll);
            // A side without length has no direction, so the screen's own axis stands in and
            // nothing is divided by zero.
            f.ex = f.width > 1e-6f ? (lr - ll) / f.width : glm::vec2(1, 0);
            f.ey = f.height > 1e-6f ? (ul - ll) / f.height : glm::vec2(0, 1);
            f.clip = item.clipped ? glm::vec4(item.clipRect.xMin() * k, item.clipRect.yMin() * k,
                                              item.clipRect.xMax() * k, item.clipRect.yMax() * k)
                                  : noClip;
            f.color = item.color;
            // An empty clip rectangle would discard every pixel, so its vertices are not built at
            // all.
            if (item.clipped && (f.clip.z <= f.clip.x || f.clip.w <= f.clip.y)) continue;
            size_t before = vertices_.size();
            if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
                if (f.width > 0 && f.height > 0) AddImage(f, *image);
            } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
                const float toPixels = item.scale.y * k;
                // Font sizes follow the vertical scale and are rounded to whole pixels: size 14 at
                // a total scale of 1.5 becomes 21.
                AddText(f, *text, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * toPixels)),
                        static_cast<int>(std::lround(static_cast<float>(text->minimumFontSize()) * toPixels)));
            }
            // Widgets that added no triangles, such as empty labels, are not counted.
            if (vertices_.size() > before) ++widgets_;
        }
    }
    (void)size;
}

int UiRenderer::Draw(glm::ivec2 size) {
    Prepare(size);
    return Submit(size);
}

// Builds the frame and returns true when size, vertices and batches all match what was last
// recorded, in which case the caller may keep the old picture.
bool UiRenderer::Prepare(glm::ivec2 size) {
    static_assert(sizeof(Vertex) == 15 * sizeof(float), "vertices are compared byte for byte: no padding");
    Build(size);
    // A full glyph texture was emptied while this frame's text was placed: place it all again.
    if (text_->TakeReset()) {
        Build(size);
        // Equal vertices no longer mean equal pixels, as the same texture coordinates may now hold
        // other glyphs. A size of zero makes the comparison below fail and ChangedRegions return
        // the whole screen.
        drawnSize_ = glm::ivec2(0);  // the glyphs moved in the texture
    }
    const bool sameVertices =
        vertices_.size() == drawnVertices_.size() &&
        (vertices_.empty() || std::memcmp(vertices_.data(), drawnVertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
    const bool sameBatches = std::equal(batches_.begin(), batches_.end(), drawnBatches_.begin(), drawnBatches_.end(),
                                        [](const Batch& x, const Batch& y) {
                                            return x.texture == y.texture && x.first == y.first && x.count == y.count;
                                        });
    return size == drawnSize_ && sameVertices && sameBatches;
}

std::vector<glm::ivec4> UiRenderer::ChangedRegions(glm::ivec2 size) const {
    const glm::ivec4 all(0, 0, size.x, size.y);
    if (size != drawnSize_ || vertices_.size() != drawnVertices_.size() ||
        !std::equal(batches_.begin(), batches_.end(), drawnBatches_.begin(), drawnBatches_.end(),
                    [](const Batch& x, const Batch& y) {
                        return x.texture == y.texture && x.first == y.first && x.count == y.count;
                    }))
        return {all};
    // Each changed triangle's box, old place and new, with a pixel of margin for the edges' smoothing.
    std::vector<glm::ivec4> boxes;
    // Both lists have the same length here, so triangle t of one is compared with triangle t of
    // the other.
    for (size_t t = 0; t + 3 <= vertices_.size(); t += 3) {
        if (std::memcmp(&vertices_[t], &drawnVertices_[t], 3 * sizeof(Vertex)) == 0) continue;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t k = t; k < t + 3; ++k)
            for (const Vertex* v : {&vertices_[k], &drawnVertices_[k]}) {
                lo = glm::min(lo, glm::vec2(v->position[0], v->position[1]));
                hi = glm::max(hi, glm::vec2(v->position[0], v->position[1]));
            }
        // A triangle from x = 10.2 to 20.7 gives 9 to 22. Clamping to the screen leaves boxes that
        // lie outside it empty, and they are dropped below.
        const glm::ivec2 a = glm::max(glm::ivec2(glm::floor(lo)) - 1, glm::ivec2(0));
        const glm::ivec2 b = glm::min(glm::ivec2(glm::ceil(hi)) + 1, size);
        if (b.x > a.x && b.y > a.y) boxes.emplace_back(a, b);
    }
    ScreenBoxes::Merge(boxes, 16, 8);
    return boxes;
}

// The lists are remembered and the bands computed even when there are no vertices, so the next
// Prepare compares with an empty UI and bands() is empty too.
bool UiRenderer::Record(glm::ivec2 size) {
    drawCalls_ = 0;
    drawnVertices_ = vertices_;
    drawnBatches_ = batches_;
    drawnSize_ = size;
    // The rows each triangle reaches, merged where less than a gap apart, at most a few bands.
    constexpr int kGap = 32, kMaxBands = 6;
    bands_.clear();
    for (size_t t = 0; t + 3 <= vertices_.size(); t += 3) {
        float lo = vertices_[t].position[1], hi = lo;
        for (size_t k = t + 1; k < t + 3; ++k) {
            lo = std::min(lo, vertices_[k].position[1]);
            hi = std::max(hi, vertices_[k].position[1]);
        }
        const int y0 = std::max(static_cast<int>(std::floor(lo)) - 1, 0);
        const int y1 = std::min(static_cast<int>(std::ceil(hi)) + 1, size.y);
        if (y1 > y0) bands_.emplace_back(y0, y1);
    }
    // Sorted by their lower row, bands can be merged in one pass that looks only at the last one
    // kept.
    std::sort(bands_.begin(), bands_.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
    size_t merged = 0;
    for (size_t i = 0; i < bands_.size(); ++i) {
        // With a gap of 32, the bands 0-40, 60-90 and 200-220 become 0-90 and 200-220. Merging is
        // done in place: merged never passes i, so no band is overwritten before it is read.
        if (merged > 0 && bands_[i].x <= bands_[merged - 1].y + kGap)
            bands_[merged - 1].y = std::max(bands_[merged - 1].y, bands_[i].y);
        else
            bands_[merged++] = bands_[i];
    }
    bands_.resize(merged);
    // Too many bands become one from the first row to the last. After merging they are sorted and
    // apart, so the last one also has the highest end.
    if (bands_.size() > kMaxBands) bands_ = {glm::ivec2(bands_.front().x, bands_.back().y)};
    if (vertices_.empty()) return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    return true;
}

int UiRenderer::Submit(glm::ivec2 size) {
    if (Record(size)) DrawBatches(size);
    return widgets_;
}

// Redraws parts of a target that still holds the UI drawn before. The scissor bounds both the
// clear and the drawing, so the pixels outside the regions stay as they are. Every batch is drawn
// again for each region, and drawCalls_ counts them all: three batches in two regions make six
// calls. The scissor test is left off afterwards.
int UiRenderer::Submit(glm::ivec2 size, const std::vector<glm::ivec4>& regions) {
    const bool any = Record(size);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    for (const glm::ivec4& r : regions) {
        glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
        glClear(GL_COLOR_BUFFER_BIT);
        if (any) DrawBatches(size);
    }
    glDisable(GL_SCISSOR_TEST);
    return widgets_;
}

void UiRenderer::DrawBatches(glm::ivec2 size) {
    // Without a depth test, the order of the triangles alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    // EmitQuad's corners run clockwise, which OpenGL takes for a back face by default, so culling
    // could remove the quads.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly in a transparent target: 0.5
    // over 0.5 gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(program_->Uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(program_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Batch& b : batches_) {
        if (!b.count) continue;
        // A batch that met no texture holds only untextured modes, which ignore the sampler; the
        // glyph atlas is bound so that a valid texture is in place.
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : text_->texture());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}
