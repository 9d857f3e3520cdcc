#pragma once
// A small hidden window on SDL's offscreen driver (EGL, no X server) unless SDL_VIDEODRIVER names
// another, and pictures read back through a PNG screenshot, as a person would look at them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/PngFile.h"
#include "platform/render/Window.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels in the box [x0, x1) x [y0, y1) that differ from `background` by more than `tolerance`.
    int Ink(int x0, int y0, int x1, int y1, glm::ivec3 background, int tolerance = 40) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                glm::ivec3 d = glm::abs(at(x, y) - background);
                if (d.x + d.y + d.z > tolerance) ++n;
            }
        return n;
    }
};

inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 6) {
    glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// Readable colours in failure messages (found by argument-dependent lookup, so in glm's namespace).
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const ivec3& c) {
    return os << "(" << c.x << ", " << c.y << ", " << c.z << ")";
}
}  // namespace glm

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 180, kHeight = 320;

    void SetUp() override {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        if (!std::getenv("SDL_VIDEODRIVER")) options.videoDriver = "offscreen";
        try {
            window = std::make_unique<Window>(engine, options);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL ES 3 context through EGL on this machine, so nothing can be drawn: " << e.what();
        }
    }

    // Takes a screenshot of the current state and reads the PNG back.
    Picture Shoot() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = ::testing::TempDir() + "tw_" + info->test_suite_name() + "_" + info->name() + ".png";
        std::string error;
        EXPECT_TRUE(window->SaveScreenshot(path, &error)) << error;
        Picture picture;
        PngFile::Picture png;
        if (!PngFile::Read(path, png, error)) {
            ADD_FAILURE() << "the screenshot does not load: " << error;
            return picture;
        }
        picture.width = png.width;
        picture.height = png.height;
        picture.rgba = std::move(png.rgba);
        return picture;
    }

    Engine engine;
    std::unique_ptr<Window> window;
};
