/*
 * Reads and writes weights by index, with one shared range check that throws before the vector is
 * touched.
 */
#include "platform/anim/SkinnedMesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"

namespace {
void CheckIndex(const SkinnedMesh& mesh, int index) {
    if (index < 0 || index >= mesh.blendShapeCount())
        throw std::out_of_range("blend shape " + std::to_string(index) + " of '" + mesh.gameObject().name +
                                "' is outside 0.." + std::to_string(mesh.blendShapeCount() - 1));
}
}  // namespace

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    CheckIndex(*this, index);
    return weights_[static_cast<size_t>(index)];
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    CheckIndex(*this, index);
    // NaN is replaced first because std::clamp would return it unchanged, both of its comparisons
    // being false; 130 is stored as 100.
    weights_[static_cast<size_t>(index)] = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 100.0f);
}
