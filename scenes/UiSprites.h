#pragma once
// UiSprites: the pictures of the screens, drawn from the built-in shapes and the UI font's glyphs, and
// the screens' colours. Every sprite is made once and shared by every image that shows it.

#include <memory>

#include <glm/glm.hpp>

#include "game/race/RunnerVehicleType.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Sprite.h"

class GameObject;

class UiSprites {
public:
    using SpriteRef = std::shared_ptr<const Sprite>;

    static SpriteRef Panel();  // rounded rectangle
    static SpriteRef Pill();   // fully rounded ends
    static SpriteRef Disc();
    static SpriteRef Square();
    static SpriteRef Star();
    static SpriteRef Arrow();  // a triangle pointing up
    static SpriteRef Glyph(const std::string& glyph);

    // The form button's background when its form is not the current one, and when it is.
    static SpriteRef FormButtonIdle();
    static SpriteRef FormButtonSelected();
    // The coin that goes with every cash amount.
    static SpriteRef Coin();

    // A form's picture: a disc in its badge colour with its glyph and name, filling `parent`'s rect.
    static GameObject& FormPicture(const std::string& name, Transform& parent, RunnerVehicleType type,
                                   bool withName = true);

    // Colours of the screens.
    static constexpr glm::vec4 Ink{0.13f, 0.15f, 0.22f, 1};  // dark text
    static constexpr glm::vec4 White{1, 1, 1, 1};
    static constexpr glm::vec4 Shade{0.05f, 0.07f, 0.14f, 0.72f};  // behind a modal panel
    static constexpr glm::vec4 Card{0.16f, 0.2f, 0.34f, 0.96f};    // a panel's face
    static constexpr glm::vec4 Go{0.2f, 0.78f, 0.32f, 1};          // Play, Continue, Claim
    static constexpr glm::vec4 Quiet{0.55f, 0.6f, 0.7f, 1};        // No thanks
    static constexpr glm::vec4 Gold{1.0f, 0.8f, 0.18f, 1};
    static constexpr glm::vec4 Boost{1.0f, 0.55f, 0.1f, 1};
    static constexpr glm::vec4 BarBack{0.08f, 0.1f, 0.18f, 0.75f};
    static constexpr glm::vec4 BannerFace{0.07f, 0.09f, 0.17f, 1};  // opaque: a banner reads over any scene
};
