#pragma once
// FormPalette: how each hero form is told apart at a glance, in the race and on its button. A form's
// figure wears its suit and trim colours with its detail colour for eyes, emblems and props; its button
// shows a disc in the badge colour with the form's glyph and name. Badge colours are spread round the
// colour wheel so that no two buttons of a mission look alike. The palettes are authored in
// content/looks.json (LookContent).

#include <string>

#include <glm/glm.hpp>

#include "game/race/RunnerVehicleType.h"

struct FormPalette {
    glm::vec4 suit{1};
    glm::vec4 trim{1};
    glm::vec4 detail{1};
    glm::vec4 badge{1};
    glm::vec4 glyphColor{1};
    std::string glyph;  // one character the UI font has
    std::string label;  // the name on the button
    float size = 1;     // the figure's height relative to the racer's body

    // The palette of a form; a value that is no form gets _Miles's.
    static const FormPalette& Of(RunnerVehicleType type);
};
