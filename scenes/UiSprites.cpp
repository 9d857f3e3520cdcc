/*
 * Hands out the sprites the screens share and assembles a form's picture from them. Each fixed
 * sprite is built in a function-local static on its first call and kept for the rest of the run,
 * while glyph sprites collect in a map. They are handed out as pointers to const, so one screen
 * cannot recolour a sprite that another is showing.
 */
#include "scenes/UiSprites.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "scenes/FormPalette.h"
#include "scenes/WidgetFactory.h"

namespace {

UiSprites::SpriteRef Rounded(const char* name, float radius) {
    Sprite s;
    s.name = name;
    s.shape = SpriteShape::RoundedRectangle;
    s.cornerRadius = radius;
    return std::make_shared<const Sprite>(std::move(s));
}

}  // namespace

UiSprites::SpriteRef UiSprites::Panel() {
    static const SpriteRef sprite = Rounded("Panel", 0.18f);
    return sprite;
}

UiSprites::SpriteRef UiSprites::Pill() {
    static const SpriteRef sprite = Rounded("Pill", 0.5f);
    return sprite;
}

UiSprites::SpriteRef UiSprites::Disc() {
    static const SpriteRef sprite = Sprite::Shape("Disc", SpriteShape::Circle);
    return sprite;
}

UiSprites::SpriteRef UiSprites::Square() {
    static const SpriteRef sprite = Sprite::Shape("Square", SpriteShape::Rectangle);
    return sprite;
}

UiSprites::SpriteRef UiSprites::Star() {
    static const SpriteRef sprite = Sprite::Shape("Star", SpriteShape::Star);
    return sprite;
}

UiSprites::SpriteRef UiSprites::Arrow() {
    static const SpriteRef sprite = Sprite::Shape("Arrow", SpriteShape::Triangle);
    return sprite;
}

UiSprites::SpriteRef UiSprites::Glyph(const std::string& glyph) {
    static std::map<std::string, SpriteRef> made;
    // A new glyph gets a null entry here, which the next line fills; if making the icon threw, the
    // null would stay and the next call would try again.
    SpriteRef& sprite = made[glyph];
    if (!sprite) sprite = Sprite::Icon("Glyph " + glyph, glyph);
    return sprite;
}

UiSprites::SpriteRef UiSprites::FormButtonIdle() {
    static const SpriteRef sprite = [] {
        // The tint goes onto a copy, because the sprite from Rounded is already const.
        Sprite s = *Rounded("FormButtonIdle", 0.22f);
        s.color = {0.93f, 0.95f, 1.0f, 1};
        return std::make_shared<const Sprite>(std::move(s));
    }();
    return sprite;
}

UiSprites::SpriteRef UiSprites::FormButtonSelected() {
    static const SpriteRef sprite = [] {
        Sprite s = *Rounded("FormButtonSelected", 0.22f);
        s.color = {1.0f, 0.84f, 0.16f, 1};
        return std::make_shared<const Sprite>(std::move(s));
    }();
    return sprite;
}

UiSprites::SpriteRef UiSprites::Coin() {
    static const SpriteRef sprite = [] {
        Sprite s = *Sprite::Shape("Coin", SpriteShape::Circle);
        s.color = Gold;
        return std::make_shared<const Sprite>(std::move(s));
    }();
    return sprite;
}

GameObject& UiSprites::FormPicture(const std::string& name, Transform& parent, RunnerVehicleType type, bool withName) {
    const FormPalette& look = FormPalette::Of(type);
    GameObject& picture = WidgetFactory::Node(name, parent, UiPlace::Fill());
    // The 54 at the bottom clears the caption, which is 44 high and centred 24 above the lower
    // edge, so it spans 2 to 46.
    const UiPlace disc = withName ? UiPlace::Fill({14, 54, 14, 6}) : UiPlace::Fill({6, 6, 6, 6});
    Image& ring = WidgetFactory::Picture("Ring", picture.transform(), disc, Disc(), look.trim);
    WidgetFactory::Decorative(ring);
    // Each layer is a child of the one before, so its insets add up: the ring shows as a rim 9
    // wide, and the glyph starts 9 + 22 = 31 inside the ring.
    Image& badge = WidgetFactory::Picture("Badge", ring.transform(), UiPlace::Fill({9, 9, 9, 9}), Disc(), look.badge);
    WidgetFactory::Decorative(badge);
    Image& glyph = WidgetFactory::Picture("Glyph", badge.transform(), UiPlace::Fill({22, 22, 22, 22}),
                                          Glyph(look.glyph), look.glyphColor);
    WidgetFactory::Decorative(glyph);
    if (withName) {
        UiPlace caption = UiPlace::At({0.5f, 0}, {0, 24}, {220, 44});
        // Label turns off its own raycastTarget, so the caption needs no Decorative call.
        WidgetFactory::Label("Name", picture.transform(), caption, look.label, 30, Ink);
    }
    return picture;
}
