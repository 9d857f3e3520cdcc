#pragma once
// SkinnedMesh: a deformable model's blend-shape weights (0..100 each), as the renderer reads them.
// Weights are clamped to 0..100 when set; an index outside the mesh's shapes throws std::out_of_range.

#include <vector>

#include "platform/engine/Component.h"

class SkinnedMesh final : public Behaviour {
public:
    explicit SkinnedMesh(int blendShapes = 1) : weights_(static_cast<size_t>(blendShapes), 0.0f) {}
    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    std::vector<float> weights_;
};
