#pragma once
// Material: how a MeshRenderer's surface looks. Each renderer owns its own material, so changing one
// never changes another.
//
//   color        base colour; alpha is used only by transparent materials
//   emissive     0 = lit by the lights, 1 = shows its colour at full strength whatever the light (glow);
//                values between blend the two
//   transparent  alpha-blended, drawn after every opaque surface, farthest first, without writing depth
//   water        the surface moves in a travelling wave (computed in the vertex shader from the game time)
//                with a ripple pattern that scrolls with the "_MainTex" texture offset; best on a Plane,
//                whose grid has enough vertices for the wave to show
//   fog          whether the camera's distance fog applies
//   overlay      drawn after everything else and over it, whatever stands in front (a marker that must
//                never be hidden); overlay surfaces still hide one another by depth

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

class Material {
public:
    static constexpr const char* kMainTexture = "_MainTex";

    glm::vec4 color{1, 1, 1, 1};
    float emissive = 0;
    bool transparent = false;
    bool water = false;
    float waveAmplitude = 0.06f;  // world units
    float waveLength = 2.5f;      // world units between crests
    float waveSpeed = 1.2f;       // crests per second
    bool fog = true;
    bool overlay = false;

    // Named texture offsets (u, v); an offset never set reads (0, 0).
    void SetTextureOffset(const std::string& property, glm::vec2 offset);
    glm::vec2 GetTextureOffset(const std::string& property) const;
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }

private:
    std::vector<std::pair<std::string, glm::vec2>> offsets_;
};
