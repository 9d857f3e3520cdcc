/*
 * Finds a form's palette in the current looks; the _Miles entry must exist, or the fallback
 * throws.
 */
#include "scenes/FormPalette.h"

#include "scenes/LookContent.h"

const FormPalette& FormPalette::Of(RunnerVehicleType type) {
    const auto& palettes = LookContent::current().palettes;
    auto it = palettes.find(type);
    return it != palettes.end() ? it->second : palettes.at(RunnerVehicleType::_Miles);
}
