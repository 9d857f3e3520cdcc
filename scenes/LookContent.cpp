/*
 * Turns the looks file into form palettes, particle effects and confetti colours, and keeps the
 * set the game currently uses. Parse reads and checks the text and throws at the first problem.
 * Palettes must be complete, while an effect holds only the fields its entry sets;
 * ParticleLook::ApplyTo later lays those over a ParticleVisual and leaves its other values alone.
 * current() loads the default file on first use unless SetCurrent has supplied a set before.
 */
#include "scenes/LookContent.h"

#include <memory>
#include <utility>

#include "scenes/ContentLoader.h"
#include "scenes/ContentReader.h"

using json = ContentReader::json;

namespace {

// N numbers from `min` to `max`: the list `list`, read as `field` of `r`.
template <int N>
glm::vec<N, float> Numbers(const ContentReader& r, const std::string& field, const json& list, float min, float max) {
    // The length is checked first, so the loop below can index the list freely.
    if (!list.is_array() || list.size() != N) r.Fail(field, "must be a list of " + std::to_string(N) + " numbers");
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) {
        const json& v = list[static_cast<size_t>(i)];
        // Compared as double, before the value is narrowed to float. With a maximum of 1, the
        // number 1.00000001 is refused although it would round to 1 as a float.
        if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max))
            r.Fail(field + "[" + std::to_string(i) + "]", "must be a number from " + ContentReader::Shown(min) +
                                                              " to " + ContentReader::Shown(max) + ", got " +
                                                              ContentReader::Described(v));
        out[i] = v.get<float>();
    }
    return out;
}

// The match is exact, including upper and lower case. `all` is complete only when nothing matched,
// which is the one case that uses it. Fail has to throw here, as there is no value to return after
// it. The array's size is deduced, so a new name needs only a new row in the caller's table.
template <class E, size_t N>
E Named(ContentReader& r, const std::string& field, const std::pair<const char*, E> (&names)[N]) {
    const std::string text = r.Text(field);
    std::string all;
    for (const auto& [name, value] : names) {
        if (text == name) return value;
        all += std::string(all.empty() ? "" : ", ") + name;
    }
    r.Fail(field, "must be one of " + all + ", got \"" + text + "\"");
}

// Every field is optional, and one that is absent stays unset instead of getting a default, so
// that ApplyTo can tell "not given" from a given 0 or false.
ParticleLook ReadParticles(ContentReader r) {
    static const std::pair<const char*, ParticleShape> shapes[] = {{"Cone", ParticleShape::Cone},
                                                                   {"Sphere", ParticleShape::Sphere},
                                                                   {"Hemisphere", ParticleShape::Hemisphere},
                                                                   {"Circle", ParticleShape::Circle}};
    static const std::pair<const char*, ParticleSprite> sprites[] = {
        {"Circle", ParticleSprite::Circle}, {"Square", ParticleSprite::Square}, {"Ribbon", ParticleSprite::Ribbon}};
    static const std::pair<const char*, ParticleBlend> blends[] = {{"Alpha", ParticleBlend::Alpha},
                                                                   {"Additive", ParticleBlend::Additive}};
    ParticleLook look;
    auto number = [&](const char* field, float min, float max, std::optional<float>& out) {
        if (r.Has(field)) out = r.Range(field, min, max);
    };
    if (r.Has("maxParticles")) look.maxParticles = r.Whole("maxParticles", 1, 1000);
    if (r.Has("burst")) look.burst = r.Bool("burst");
    // Must be above 0, unlike the sizes and speeds below, which may be 0.
    if (r.Has("lifetime")) look.lifetime = r.Positive("lifetime", 60);
    number("coneAngle", 0, 180, look.coneAngle);
    number("radius", 0, 50, look.radius);
    number("startSpeed", 0, 100, look.startSpeed);
    number("speedVariation", 0, 1, look.speedVariation);
    number("startSize", 0, 10, look.startSize);
    number("endSize", 0, 10, look.endSize);
    if (r.Has("shape")) look.shape = Named(r, "shape", shapes);
    if (r.Has("gravity")) look.gravity = Numbers<3>(r, "gravity", r.Field("gravity"), -100, 100);
    if (r.Has("startColor")) look.startColor = Numbers<4>(r, "startColor", r.Field("startColor"), 0, 1);
    if (r.Has("endColor")) look.endColor = Numbers<4>(r, "endColor", r.Field("endColor"), 0, 1);
    if (r.Has("sprite")) look.sprite = Named(r, "sprite", sprites);
    if (r.Has("blend")) look.blend = Named(r, "blend", blends);
    // The range starts at 0, so the cast to unsigned cannot change the value.
    if (r.Has("seed")) look.seed = static_cast<uint32_t>(r.Whole("seed", 0, 1000000));
    r.RejectUnknown("an effect");
    return look;
}

// Reads every field without asking whether it is there, unlike ReadParticles. The reader is taken
// by reference because Parse has already read "form" from it and calls RejectUnknown on it
// afterwards.
FormPalette ReadPalette(ContentReader& r) {
    FormPalette p;
    p.suit = r.Color("suit");
    p.trim = r.Color("trim");
    p.detail = r.Color("detail");
    p.badge = r.Color("badge");
    p.glyphColor = r.Color("glyphColor");
    p.glyph = r.Text("glyph");
    p.label = r.Text("label");
    p.size = r.Positive("size", 3);
    return p;
}

// Created on first call and empty until a set of looks is stored. It returns a reference to the
// pointer itself so that current() and SetCurrent can replace what it holds.
std::unique_ptr<LookContent>& Current() {
    static std::unique_ptr<LookContent> looks;
    return looks;
}

}  // namespace

// Each test asks whether the field was given, not whether it is non-zero, so a burst of false or a
// seed of 0 is still applied. A look with only startSize set changes that one value. A new field
// needs a line here as well as in ReadParticles, or it is read without effect.
void ParticleLook::ApplyTo(ParticleVisual& v) const {
    if (maxParticles) v.maxParticles = *maxParticles;
    if (burst) v.burst = *burst;
    if (lifetime) v.lifetime = *lifetime;
    if (shape) v.shape = *shape;
    if (coneAngle) v.coneAngle = *coneAngle;
    if (radius) v.radius = *radius;
    if (startSpeed) v.startSpeed = *startSpeed;
    if (speedVariation) v.speedVariation = *speedVariation;
    if (gravity) v.gravity = *gravity;
    if (startSize) v.startSize = *startSize;
    if (endSize) v.endSize = *endSize;
    if (startColor) v.startColor = *startColor;
    if (endColor) v.endColor = *endColor;
    if (sprite) v.sprite = *sprite;
    if (blend) v.blend = *blend;
    if (seed) v.seed = *seed;
}

std::filesystem::path LookContent::DefaultFile() { return ContentLoader::ContentDirectory() / "looks.json"; }

LookContent LookContent::Load(const std::filesystem::path& file) {
    return Parse(ContentReader::ReadFile(file), file.string());
}

// fileName is not opened here, so text from elsewhere can be parsed under a name of the caller's
// choice.
LookContent LookContent::Parse(const std::string& text, const std::string& fileName) {
    const json doc = ContentReader::Parse(text, fileName);
    ContentReader top(fileName, "", doc);
    LookContent looks;

    const json& palettes = top.List("palettes");
    for (size_t i = 0; i < palettes.size(); ++i) {
        ContentReader r = top.Entry("palettes", i, palettes[i]);
        const std::string name = r.Text("form");
        const auto form = RunnerVehicleTypeFromName(name);
        if (!form) r.Fail("form", "unknown form \"" + name + "\"");
        r.NameEntry(name);
        // Checked before the assignment below, which would otherwise silently replace the earlier
        // palette.
        if (looks.palettes.count(*form)) r.Fail("form", "this form already has a palette");
        looks.palettes[*form] = ReadPalette(r);
        r.RejectUnknown("a palette");
    }
    // Together with the refusal of unknown and repeated forms above, this leaves exactly one
    // palette for each form in AllRunnerVehicleTypes. Adding a form there makes a looks file
    // without its palette fail to load.
    for (RunnerVehicleType form : AllRunnerVehicleTypes)
        if (!looks.palettes.count(form))
            top.Fail("palettes", "no palette for the form " + std::string(RunnerVehicleTypeName(form)));

    ContentReader effects = top.Object("effects");
    looks.puff = ReadParticles(effects.Entry("puff"));
    looks.runDust = ReadParticles(effects.Entry("runDust"));
    looks.boostAura = ReadParticles(effects.Entry("boostAura"));
    looks.boostTrail = ReadParticles(effects.Entry("boostTrail"));
    looks.confetti = ReadParticles(effects.Entry("confetti"));
    looks.blockBurst = ReadParticles(effects.Entry("blockBurst"));
    effects.RejectUnknown("the effects");

    const json& colors = top.List("confettiColors");
    if (colors.empty() || colors.size() > 8) top.Fail("confettiColors", "must list 1 to 8 colours");
    // The index becomes part of the field name and Numbers adds its own, so a bad fourth number in
    // the third colour is reported as confettiColors[2][3].
    for (size_t i = 0; i < colors.size(); ++i)
        looks.confettiColors.push_back(Numbers<4>(top, "confettiColors[" + std::to_string(i) + "]", colors[i], 0, 1));
    top.RejectUnknown("the looks file");
    return looks;
}

// If loading throws, nothing is stored and the next call tries again. The reference is valid only
// until the next SetCurrent, which destroys the set it refers to.
const LookContent& LookContent::current() {
    if (!Current()) Current() = std::make_unique<LookContent>(Load(DefaultFile()));
    return *Current();
}

// Called before the first current(), it keeps the default file from being read.
void LookContent::SetCurrent(LookContent looks) { Current() = std::make_unique<LookContent>(std::move(looks)); }
