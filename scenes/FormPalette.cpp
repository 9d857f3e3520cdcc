/*
 * Holds one constant palette for each form and looks it up by type. Of returns a reference to
 * static data, so callers may keep it for as long as the program runs, and no palette is copied.
 */
#include "scenes/FormPalette.h"

namespace {

// Takes channels from 0 to 255 and scales them to 0 to 1, always with full alpha: Rgb(28, 28, 34)
// gives about (0.11, 0.11, 0.13, 1). Values are not clamped.
constexpr glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The values follow the order of the struct's fields: suit, trim, detail, badge, glyph colour,
// glyph, label, size. Reordering the colour fields in the struct would still compile but swap
// colours silently. This palette sits outside the function and serves as both a form's own and the
// fallback.
const FormPalette kMiles{
    Rgb(28, 28, 34), Rgb(214, 30, 40), Rgb(240, 240, 240), Rgb(70, 72, 82), Rgb(230, 40, 50), "M", "Miles", 1};

}  // namespace

const FormPalette& FormPalette::Of(RunnerVehicleType type) {
    static const FormPalette spiderman{Rgb(220, 26, 32),   Rgb(24, 64, 190),
                                       Rgb(245, 245, 245), Rgb(222, 28, 36),
                                       Rgb(255, 255, 255), "✳",
                                       "Spiderman",        1};
    static const FormPalette flash{
        Rgb(226, 30, 20), Rgb(255, 214, 26), Rgb(255, 214, 26), Rgb(255, 210, 26), Rgb(210, 24, 16), "⚡", "Flash", 1};
    static const FormPalette aquaman{Rgb(242, 156, 30), Rgb(26, 140, 76),
                                     Rgb(250, 200, 60), Rgb(18, 168, 154),
                                     Rgb(255, 196, 60), "♒",
                                     "Aquaman",         1};
    static const FormPalette shazam{Rgb(196, 16, 28),   Rgb(255, 200, 50),
                                    Rgb(250, 250, 250), Rgb(90, 170, 242),
                                    Rgb(255, 255, 255), "✈",
                                    "Shazam",           1};
    static const FormPalette batman{
        Rgb(64, 68, 78), Rgb(16, 16, 20), Rgb(250, 206, 40), Rgb(38, 40, 52), Rgb(250, 206, 40), "☾", "Batman", 1};
    static const FormPalette thing{
        Rgb(214, 112, 36), Rgb(36, 76, 180), Rgb(150, 70, 20), Rgb(214, 112, 30), Rgb(30, 50, 120), "⚒", "Thing", 1.1f};
    // The label is the text for display and need not match the enumerator, as here, where it is
    // the shorter "Panther". Lookups go by type, never by label.
    static const FormPalette blackPanther{Rgb(22, 22, 28),    Rgb(140, 80, 230),
                                          Rgb(200, 200, 215), Rgb(106, 53, 192),
                                          Rgb(225, 225, 240), "♣",
                                          "Panther",          1};
    static const FormPalette snowman{Rgb(244, 248, 255), Rgb(22, 22, 26),
                                     Rgb(250, 120, 20),  Rgb(240, 246, 250),
                                     Rgb(40, 110, 200),  "☃",
                                     "Snowman",          1};
    // The tallest figure, at 1.15 times the racer's body; the smallest below is 0.7.
    static const FormPalette thanos{Rgb(140, 90, 178), Rgb(230, 180, 50),
                                    Rgb(50, 64, 170),  Rgb(176, 48, 122),
                                    Rgb(250, 205, 70), "◆",
                                    "Thanos",          1.15f};
    static const FormPalette antman{
        Rgb(190, 26, 26), Rgb(24, 24, 28), Rgb(190, 196, 206), Rgb(140, 204, 50), Rgb(30, 60, 20), "⚛", "Antman", 0.7f};
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a newly added form that has no palette here.
    switch (type) {
        case RunnerVehicleType::_Miles:
            return kMiles;
        case RunnerVehicleType::Spiderman:
            return spiderman;
        case RunnerVehicleType::Flash:
            return flash;
        case RunnerVehicleType::Aquaman:
            return aquaman;
        case RunnerVehicleType::Shazam:
            return shazam;
        case RunnerVehicleType::Batman:
            return batman;
        case RunnerVehicleType::Thing:
            return thing;
        case RunnerVehicleType::BlackPanther:
            return blackPanther;
        case RunnerVehicleType::Snowman:
            return snowman;
        case RunnerVehicleType::Thanos:
            return thanos;
        case RunnerVehicleType::Antman:
            return antman;
    }
    // Reached when the value matches no case, for example a number cast to the enum.
    return kMiles;
}
