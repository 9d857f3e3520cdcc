/*
 * Draws a level as one picture: the runs over distance and race time, the ground in a strip below,
 * and a key on the right. Draw works out the layout in pixels and hands the marks to Canvas, which
 * blends rectangles, lines and text into an array of float colours. Later marks cover earlier
 * ones, so the order of the steps is the stacking: ground, grid, thin runs, other runs, names. The
 * fonts must be open before text is drawn or measured. The file is written last, so a font that
 * fails to open leaves no half-made picture.
 */
#include "app/levelcheck/LevelPicture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/device/ContentFolder.h"
#include "platform/render/PngFile.h"
#include "scenes/FormPalette.h"
#include "scenes/TrackLook.h"

namespace {

// Channels run from 0 to 1. No alpha is kept, because the picture is opaque paper from the start.
struct Colour {
    float r = 0, g = 0, b = 0;
};

// Drops the alpha; opacity is a separate argument of the drawing calls.
Colour Of(glm::vec4 c) { return {c.r, c.g, c.b}; }
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Black text on light colours, white on dark ones.
Colour TextOn(Colour c) {
    // The weights follow how bright the eye finds each channel: pure green gives 0.59 and gets
    // dark text, pure red gives 0.3 and gets white.
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.55f ? Colour{0.1f, 0.1f, 0.12f} : Colour{1, 1, 1};
}

const Colour kPaper{0.985f, 0.98f, 0.965f};
const Colour kInk{0.13f, 0.13f, 0.16f};
const Colour kFaint{0.55f, 0.55f, 0.58f};
const Colour kGrid{0.86f, 0.86f, 0.86f};

// Without a default case, compilers that check enum switches can point out a ground type that has
// no name here.
const char* GroundLabel(RunnerGroundType g) {
    switch (g) {
        case RunnerGroundType::Road:
            return "road";
        case RunnerGroundType::Water:
            return "water";
        case RunnerGroundType::Sand:
            return "sand";
        case RunnerGroundType::Snow:
            return "snow";
        case RunnerGroundType::RockClimbWall:
            return "rock wall";
        case RunnerGroundType::UpwardsSlope:
            return "uphill";
        case RunnerGroundType::DownwardsSlope:
            return "downhill";
        case RunnerGroundType::LogToGoUnder:
            return "log";
        case RunnerGroundType::WoodBlocksToBreak:
            return "blocks";
        case RunnerGroundType::BridgeTree:
            return "tree bridge";
        case RunnerGroundType::HeliBridge:
            return "heli bridge";
    }
    return "?";
}

// One decimal below 10 m, whole metres from there: 7.5 gives "7.5 m", 42.4 gives "42 m". The
// choice is made before rounding, so 9.96 gives "10.0 m".
std::string Metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, v < 10 ? "%.1f m" : "%.0f m", static_cast<double>(v));
    return text;
}

// An RGB picture with blended drawing: rectangles, round-capped lines and text of SDL2_ttf.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {
        Fill(0, 0, width, height, kPaper);
    }
    // The canvas owns its fonts. The last entry is null when OpenFonts failed on it, hence the
    // test.
    ~Canvas() {
        for (TTF_Font* f : fonts_)
            if (f) TTF_CloseFont(f);
    }

    bool OpenFonts(std::string& error) {
        // SDL_ttf stays started after a canvas is gone, so a later picture finds it ready.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            error = std::string("SDL_ttf does not start: ") + TTF_GetError();
            return false;
        }
        const auto folder = ContentFolder::Path() / "fonts";
        // The order must match enum Font below, whose values index fonts_.
        const std::pair<const char*, int> wanted[] = {
            {"DejaVuSans.ttf", 13}, {"DejaVuSans.ttf", 15}, {"DejaVuSans-Bold.ttf", 15}, {"DejaVuSans-Bold.ttf", 22}};
        for (const auto& [file, size] : wanted) {
            fonts_.push_back(TTF_OpenFont((folder / file).c_str(), size));
            if (!fonts_.back()) {
                error = (folder / file).string() + ": " + TTF_GetError();
                return false;
            }
        }
        return true;
    }
    enum Font { Small, Normal, Bold, Title };

    void Blend(int x, int y, Colour c, float a) {
        // Clips to the picture, so lines and text may run over its edge without harm to the array.
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
        Colour& p = pixels_[static_cast<size_t>(y * width_ + x)];
        p = Mix(p, c, std::min(a, 1.0f));
    }
    // The loops are cut to the picture first; a zero or negative size draws nothing.
    void Fill(int x, int y, int w, int h, Colour c, float a = 1) {
        for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) Blend(i, j, c, a);
    }
    // A line `thickness` pixels wide with round ends, its edge smoothed over a pixel.
    void Line(float x0, float y0, float x1, float y1, float thickness, Colour c, float alpha = 1) {
        // Only the box around the line, a pixel wider than its reach, is visited.
        const float r = thickness / 2;
        const int left = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
        const int right = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
        const int top = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
        const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
        const float dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                // Measured from the line's start to the pixel's centre, hence the 0.5.
                const float px = x + 0.5f - x0, py = y + 0.5f - y0;
                // t is the place on the line nearest to the pixel, 0 at the start and 1 at the
                // end. Clamping it is what rounds the ends. A line of no length would divide by
                // zero, so it keeps t = 0 and becomes a dot.
                const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0;
                const float d = std::hypot(px - t * dx, py - t * dy);
                // Opacity falls from full to none over one pixel around the radius: with thickness
                // 5, r is 2.5, so a pixel is full at distance 2, half at 2.5 and untouched at 3.
                Blend(x, y, c, alpha * std::clamp(r + 0.5f - d, 0.0f, 1.0f));
            }
    }
    // Text with its top left at (x, y); `align` 0 left, 1 centred, 2 right of x. Answers its width.
    int Text(const std::string& text, int x, int y, Colour c, Font font = Normal, int align = 0) {
        if (text.empty()) return 0;
        // Rendered in white because only the alpha is read below; the colour comes from c.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fonts_[font], text.c_str(), SDL_Color{255, 255, 255, 255});
        // Text that cannot be rendered is left out and the picture goes on without it.
        if (!glyphs) return 0;
        // Converted to a known layout with alpha in the top byte of a 32-bit word, which the shift
        // by 24 relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (!argb) return 0;
        const int w = argb->w;
        const int left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
        SDL_LockSurface(argb);
        for (int j = 0; j < argb->h; ++j) {
            // Rows are stepped by pitch, in bytes, since a surface's rows may be padded beyond w *
            // 4.
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + j * argb->pitch);
            for (int i = 0; i < w; ++i) Blend(left + i, y + j, c, static_cast<float>(row[i] >> 24) / 255.0f);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return w;
    }
    int TextWidth(const std::string& text, Font font = Normal) {
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts_[font], text.c_str(), &w, &h);
        return w;
    }

    PngFile::Picture Png() const {
        // Four bytes a pixel: the channels are clamped and rounded to the nearest step, so 0.5
        // becomes 128, and alpha is full throughout.
        PngFile::Picture p{width_, height_, std::vector<uint8_t>(pixels_.size() * 4)};
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const Colour& c = pixels_[i];
            p.rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p.rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p.rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p.rgba[i * 4 + 3] = 255;
        }
        return p;
    }

private:
    int width_, height_;
    // Row by row from the top, with (x, y) at y * width_ + x.
    std::vector<Colour> pixels_;
    std::vector<TTF_Font*> fonts_;
};

float Thickness(LevelPicture::Line line) { return line == LevelPicture::Line::Thin ? 2.5f : 5.0f; }

}  // namespace

// picture.track must be set, as it is used without a test. The result is false, with error filled
// in, when a font does not open.
bool LevelPicture::Draw(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    Canvas canvas(Width, Height);
    if (!canvas.OpenFonts(error)) return false;
    const TrackDefinition& track = *picture.track;
    // At least 1, because X divides by it: a track without patches would otherwise divide by zero.
    const float length = std::max(track.Length(), 1.0f);

    // The chart: distance across, time upwards.
    const int left = 70, right = 1010, top = 80, bottom = 600;
    double longest = 10;
    for (const Run& run : picture.runs)
        if (!run.trace.empty()) longest = std::max(longest, static_cast<double>(run.trace.back().time));
    // Rounds up to full tens, matching the grid: a longest run of 41.2 s gives 50, and 40 stays
    // 40. Starting from 10 keeps the span above zero when no run has a trace.
    const double timeSpan = std::ceil(longest / 10) * 10;
    // Distances past the finish are held at the finish line. On a 200 m track, 50 m lands at 70 +
    // 940 * 50 / 200 = 305.
    auto X = [&](float z) { return left + (right - left) * std::clamp(z, 0.0f, length) / length; };
    // Pixel rows count downwards, so time is taken off the bottom: with a span of 50 s, 10 s lands
    // at 600 - 520 * 10 / 50 = 496.
    auto Y = [&](double t) { return static_cast<float>(bottom - (bottom - top) * t / timeSpan); };

    std::string forms;
    for (RunnerVehicleType f : picture.forms) forms += (forms.empty() ? "" : ", ") + FormPalette::Of(f).label;
    canvas.Text("Level " + std::to_string(picture.level) + "  ·  " + std::to_string(track.patches.size()) +
                    " patches, " + Metres(length) + "  ·  forms: " + forms,
                left, 18, kInk, Canvas::Title);
    canvas.Text(
        "distance from the start across, race time upwards; each piece of a run is in the colour of the "
        "form the racer was in (flat: slow)",
        left, 50, kFaint, Canvas::Small);

    // Each patch's ground, faint behind the runs, and in full in the strip below.
    const int stripTop = bottom + 34, stripBottom = stripTop + 46;
    float z = 0;
    // The -1000 marks both rows as free, being far to the left of the chart.
    int belowEnd[2] = {-1000, -1000};  // where the names under the strip end, in two rows
    for (const TrackDefinition::Patch& patch : track.patches) {
        // Both edges are rounded from the running distance, not from the patch's own width, so
        // neighbours share an edge and rounding opens no gap between them.
        const int x0 = static_cast<int>(std::lround(X(z))), x1 = static_cast<int>(std::lround(X(z + patch.length)));
        const Colour ground = Of(TrackLook::GroundColour(patch.ground));
        // Road leaves the chart as bare paper, so that the faint bands stand for the other
        // grounds.
        if (patch.ground != RunnerGroundType::Road) canvas.Fill(x0, top, x1 - x0, bottom - top, ground, 0.16f);
        canvas.Fill(x0, stripTop, x1 - x0, stripBottom - stripTop, ground);
        // One column of paper keeps two neighbouring patches of the same ground apart.
        canvas.Fill(x0, stripTop, 1, stripBottom - stripTop, kPaper);
        const int width = x1 - x0, middle = (x0 + x1) / 2;
        const std::string name = GroundLabel(patch.ground), metres = Metres(patch.length);
        // Goes from the roomiest layout to the tightest: name above length, the length alone, then
        // a label below the strip.
        if (canvas.TextWidth(name, Canvas::Small) + 4 <= width) {
            canvas.Text(name, middle, stripTop + 6, TextOn(ground), Canvas::Small, 1);
            canvas.Text(metres, middle, stripTop + 25, TextOn(ground), Canvas::Small, 1);
        } else if (canvas.TextWidth(metres, Canvas::Small) + 2 <= width) {
            canvas.Text(metres, middle, stripTop + 15, TextOn(ground), Canvas::Small, 1);
        } else {
            // Too narrow to write in: named below the strip, in a second row where the first is taken.
            const std::string label = name + " " + metres;
            const int half = canvas.TextWidth(label, Canvas::Small) / 2;
            // A label goes in the first row if it starts more than 6 pixels after the last one
            // there. With that row filled to 300 and the middle at 340, a half width of 30 starts
            // at 310 and fits; 40 starts at 300 and goes to the second row.
            const int row = middle - half > belowEnd[0] + 6 ? 0 : 1;
            canvas.Line(static_cast<float>(middle), static_cast<float>(stripBottom), static_cast<float>(middle),
                        static_cast<float>(stripBottom + 4 + 16 * row), 1, kFaint);
            canvas.Text(label, middle, stripBottom + 5 + 16 * row, kInk, Canvas::Small, 1);
            belowEnd[row] = middle + half;
        }
        z += patch.length;
    }
    for (int edge : {stripTop - 1, stripBottom}) canvas.Fill(left, edge, right - left, 1, kFaint);
    canvas.Text("start", left, stripBottom + 40, kFaint, Canvas::Small, 0);
    canvas.Text("finish", right, stripBottom + 40, kFaint, Canvas::Small, 2);

    // The grid: every 10 s and every 20 m (50 m on long tracks).
    for (double t = 0; t <= timeSpan + 1e-6; t += 10) {
        canvas.Fill(left, static_cast<int>(Y(t)), right - left, 1, kGrid);
        canvas.Text(std::to_string(static_cast<int>(t)) + " s", left - 8, static_cast<int>(Y(t)) - 8, kFaint,
                    Canvas::Small, 2);
    }
    const float step = length > 300 ? 50.0f : 20.0f;
    // The allowance keeps the grid line at the finish when the summed patch lengths come out a
    // hair short, such as 99.9999 for 100.
    for (float d = 0; d <= length + 1e-3f; d += step) {
        canvas.Fill(static_cast<int>(X(d)), top, 1, bottom - top, kGrid);
        canvas.Text(Metres(d), static_cast<int>(X(d)), bottom + 8, kFaint, Canvas::Small, 1);
    }
    canvas.Fill(static_cast<int>(X(length)) - 1, top, 3, bottom - top, kInk);  // the finish line
    canvas.Fill(left, bottom, right - left, 1, kInk);

    // The runs, AI first so that the players' lie on top.
    std::vector<const Run*> order;
    for (const Run& run : picture.runs) order.push_back(&run);
    // True sorts before false here, so thin runs come first and are drawn underneath. The stable
    // sort keeps the given order within both groups.
    std::stable_sort(order.begin(), order.end(),
                     [](const Run* a, const Run* b) { return (a->line == Line::Thin) > (b->line == Line::Thin); });
    for (const Run* run : order) {
        // Every run is edged in grey, so that a light form's colour shows on the paper.
        for (int pass = 0; pass < 2; ++pass) {
            // Starts again at 0 for the second pass, so that the dashes of the edge and of the
            // colour fall on the same pieces.
            float travelled = 0;
            for (size_t i = 1; i < run->trace.size(); ++i) {
                const RaceSimulator::Sample &a = run->trace[i - 1], &b = run->trace[i];
                const float x0 = X(a.z), y0 = Y(a.time), x1 = X(b.z), y1 = Y(b.time);
                // Dashes of 16 px with gaps of 9, measured along the run.
                const bool drawn = run->line != Line::Dashed || std::fmod(travelled, 25.0f) < 16.0f;
                travelled += std::hypot(x1 - x0, y1 - y0);
                // A piece is drawn or left out whole, by where it starts: 40 px along leaves 15
                // and is drawn, 43 leaves 18 and is not. Its length is added before this test
                // because gaps count towards the pattern too.
                if (!drawn) continue;
                // The edge is finished for the whole run before any colour goes on; done piece by
                // piece, the edge of one piece would cover the coloured end of the one before. The
                // colour is that of the form at the piece's start.
                if (pass == 0)
                    canvas.Line(x0, y0, x1, y1, Thickness(run->line) + 2, kInk, 0.55f);
                else
                    canvas.Line(x0, y0, x1, y1, Thickness(run->line), Of(FormPalette::Of(a.form).badge));
            }
        }
    }
    // Each run named where it ends, the names pushed apart where the runs end close together.
    std::vector<std::pair<float, const Run*>> ends;
    for (const Run& run : picture.runs)
        if (!run.trace.empty()) ends.emplace_back(Y(run.trace.back().time), &run);
    // The largest y comes first, which is the lowest on the picture and the shortest time.
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    float lowest = static_cast<float>(Height);
    for (auto& [at, run] : ends) {
        // Going upwards, a name sits level with its run's end or 15 px above the name before it,
        // whichever is higher: ends at 300, 296 and 200 put the names at 300, 285 and 200.
        const float y = std::min(at, lowest - 15);
        lowest = y;
        // There is a last sample to read, as runs with an empty trace were left out of ends.
        const RaceSimulator::Sample& end = run->trace.back();
        // Ties the name to the true end of its run when it has been pushed up.
        canvas.Line(X(end.z) + 1, at, X(end.z) + 8, y, 1, kFaint);
        canvas.Text(run->name, static_cast<int>(X(end.z)) + 10, static_cast<int>(y) - 8, kInk,
                    run->line == Line::Thin ? Canvas::Small : Canvas::Bold, 0);
    }

    // The key on the right: the finishing order with times, the line styles, the forms' colours.
    const int keyLeft = 1170;
    int y = top;
    canvas.Text("Results", keyLeft, y, kInk, Canvas::Bold);
    y += 26;
    // Nothing is sorted here: the caller must pass the runs in the order to be listed. A run with
    // an empty trace has no line in the chart but is still listed with its result.
    for (const Run& run : picture.runs) {
        const float mid = static_cast<float>(y + 9);
        const float t = Thickness(run.line);
        if (run.line == Line::Dashed) {
            canvas.Line(keyLeft, mid, keyLeft + 10, mid, t, kInk);
            canvas.Line(keyLeft + 18, mid, keyLeft + 28, mid, t, kInk);
        } else {
            canvas.Line(keyLeft, mid, keyLeft + 28, mid, t, kInk);
        }
        canvas.Text(run.name, keyLeft + 38, y, kInk, run.line == Line::Thin ? Canvas::Normal : Canvas::Bold);
        canvas.Text(run.result, keyLeft + 38, y + 18, kFaint, Canvas::Small);
        y += 42;
    }
    canvas.Text("(AI racers: the hard AI of", keyLeft, y, kFaint, Canvas::Small);
    canvas.Text("the oracle's race)", keyLeft, y + 16, kFaint, Canvas::Small);
    y += 48;
    canvas.Text("Forms", keyLeft, y, kInk, Canvas::Bold);
    y += 26;
    // _Miles leads the list even if picture.forms lacks it. Forms met only in a trace are added
    // last, so that no colour in the chart goes without an entry in the key.
    std::vector<RunnerVehicleType> shown = {RunnerVehicleType::_Miles};
    for (RunnerVehicleType f : picture.forms)
        if (std::find(shown.begin(), shown.end(), f) == shown.end()) shown.push_back(f);
    for (const Run& run : picture.runs)
        for (const RaceSimulator::Sample& s : run.trace)
            if (std::find(shown.begin(), shown.end(), s.form) == shown.end()) shown.push_back(s.form);
    for (RunnerVehicleType f : shown) {
        const FormPalette& palette = FormPalette::Of(f);
        // Two pixels wider than the colour above it, like the edge of the runs in the chart.
        canvas.Line(keyLeft, y + 9, keyLeft + 28, y + 9, 8, kInk, 0.55f);
        canvas.Line(keyLeft, y + 9, keyLeft + 28, y + 9, 6, Of(palette.badge));
        canvas.Text(palette.label, keyLeft + 38, y, kInk);
        y += 24;
    }
    y += 16;
    // Anything but the exact text "ok" counts as a failure and is written out below the strip.
    const bool ok = picture.verdict == "ok";
    canvas.Text(ok ? "all rules hold" : "FAILS:", keyLeft, y, ok ? Colour{0.1f, 0.5f, 0.2f} : Colour{0.8f, 0.1f, 0.1f},
                Canvas::Bold);
    if (!ok) canvas.Text(picture.verdict, left, stripBottom + 62, Colour{0.8f, 0.1f, 0.1f}, Canvas::Normal);

    return PngFile::Write(file.string(), canvas.Png(), error);
}
