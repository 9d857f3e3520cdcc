#pragma once
// Sprite: what an Image draws. A sprite is a small immutable value, shared between images by
// std::shared_ptr<const Sprite> (or copied by value), and is either a picture file or a built-in shape:
//
//   imagePath non-empty   the picture at that path, relative to the content folder, stretched over the rect
//   Rectangle             the whole rect
//   RoundedRectangle      the rect with corners rounded by cornerRadius × the rect's shorter side (0..0.5)
//   Circle                the ellipse inscribed in the rect
//   Triangle              pointing up: apex at the top centre, base along the bottom edge
//   Star                  a five-pointed star inscribed in the rect, one point straight up
//   Glyph                 the UTF-8 text in `glyph` (an icon character such as "★" or "▶"), fitted to the rect
//
// `color` tints the sprite: the drawn colour is the sprite's colour times the image's colour (see Image).

#include <memory>
#include <string>

#include <glm/glm.hpp>

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Triangle, Star, Glyph };

struct Sprite {
    std::string name;
    glm::vec4 color{1, 1, 1, 1};
    std::string imagePath;
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.2f;
    std::string glyph;

    bool hasImage() const { return !imagePath.empty(); }

    static std::shared_ptr<const Sprite> Shape(std::string name, SpriteShape shape,
                                               const glm::vec4& color = glm::vec4(1)) {
        Sprite s;
        s.name = std::move(name);
        s.shape = shape;
        s.color = color;
        return std::make_shared<const Sprite>(std::move(s));
    }
    static std::shared_ptr<const Sprite> Icon(std::string name, std::string glyph,
                                              const glm::vec4& color = glm::vec4(1)) {
        Sprite s;
        s.name = std::move(name);
        s.shape = SpriteShape::Glyph;
        s.glyph = std::move(glyph);
        s.color = color;
        return std::make_shared<const Sprite>(std::move(s));
    }
    static std::shared_ptr<const Sprite> Picture(std::string name, std::string imagePath,
                                                 const glm::vec4& color = glm::vec4(1)) {
        Sprite s;
        s.name = std::move(name);
        s.imagePath = std::move(imagePath);
        s.color = color;
        return std::make_shared<const Sprite>(std::move(s));
    }

    friend bool operator==(const Sprite&, const Sprite&) = default;
};
