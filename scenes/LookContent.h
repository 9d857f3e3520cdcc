#pragma once
// LookContent: how the hero forms and the race's particle effects look (content/looks.json), loaded and
// checked with the rest of the content. A file that cannot be used throws ContentError naming the file,
// the entry and the field; unknown fields are errors too.
//
//   { "palettes": [                           every form exactly once
//       { "form": "Spiderman",
//         "suit": "#DC1A20", "trim": "#1840BE", "detail": "#F5F5F5",     the figure's colours
//         "badge": "#DE1C24", "glyph": "✳", "glyphColor": "#FFFFFF",     its button: disc, glyph
//         "label": "Spiderman",                                          the name on the button
//         "size": 1 }, ... ],                                            the figure's height, (0, 3]
//     "effects": { "puff": EFFECT, "runDust": EFFECT, "boostAura": EFFECT, "boostTrail": EFFECT,
//                  "confetti": EFFECT, "blockBurst": EFFECT },
//     "confettiColors": [ [0.95, 0.2, 0.25, 1], ... ] }                  1 to 8 emitters, RGBA 0 to 1
//
//   EFFECT: a particle visual; a field left out keeps ParticleVisual's default.
//     "maxParticles" 1 to 1000, "burst" bool, "lifetime" (0, 60] s, "shape" Cone|Sphere|Hemisphere|Circle,
//     "coneAngle" 0 to 180 degrees, "radius" 0 to 50, "startSpeed" 0 to 100, "speedVariation" 0 to 1,
//     "gravity" [x, y, z] each -100 to 100, "startSize" and "endSize" 0 to 10, "startColor" and
//     "endColor" RGBA 0 to 1, "sprite" Circle|Square|Ribbon, "blend" Alpha|Additive, "seed" 0 to 1000000.
//   The run dust's colours are multiplied by the form's trim colour, and each confetti emitter's by its
//   colour in "confettiColors" (its seed counts up from the effect's).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/race/RunnerVehicleType.h"
#include "platform/render/ParticleVisual.h"
#include "scenes/ContentError.h"
#include "scenes/FormPalette.h"

struct ParticleLook {
    std::optional<int> maxParticles;
    std::optional<bool> burst;
    std::optional<float> lifetime, coneAngle, radius, startSpeed, speedVariation, startSize, endSize;
    std::optional<ParticleShape> shape;
    std::optional<glm::vec3> gravity;
    std::optional<glm::vec4> startColor, endColor;
    std::optional<ParticleSprite> sprite;
    std::optional<ParticleBlend> blend;
    std::optional<uint32_t> seed;

    // Sets the fields this look gives.
    void ApplyTo(ParticleVisual& visual) const;
};

struct LookContent {
    std::map<RunnerVehicleType, FormPalette> palettes;
    ParticleLook puff, runDust, boostAura, boostTrail, confetti, blockBurst;
    std::vector<glm::vec4> confettiColors;

    static std::filesystem::path DefaultFile();
    static LookContent Load(const std::filesystem::path& file);
    static LookContent Parse(const std::string& text, const std::string& fileName);

    // The looks scenes are built with: the last given to SetCurrent, else those of DefaultFile().
    static const LookContent& current();
    static void SetCurrent(LookContent looks);
};
