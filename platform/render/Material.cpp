/*
 * Offsets sit in a list searched by name, so setting a property again overwrites its entry instead
 * of adding a duplicate.
 */
#include "platform/render/Material.h"

void Material::SetTextureOffset(const std::string& property, glm::vec2 offset) {
    for (auto& entry : offsets_)
        if (entry.first == property) {
            entry.second = offset;
            return;
        }
    offsets_.emplace_back(property, offset);
}

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
    for (const auto& entry : offsets_)
        if (entry.first == property) return entry.second;
    return glm::vec2(0);
}
