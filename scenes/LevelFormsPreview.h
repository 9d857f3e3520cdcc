#pragma once
// LevelFormsPreview: the menu's row of the forms this level offers, in button order, so the player sees
// the choice ahead before pressing Play; a button that will randomise shows "?" so its reveal stays a
// surprise. It fills itself from the race controller once the race is set
// up, and steps aside while the upgrade row that shares its place shows any upgrade.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class LevelFormsPreview : public Behaviour {
public:
    Ref<GameObject> row;       // the pictures go under it, side by side
    Ref<GameObject> upgrades;  // the upgrade row in the same place
    float spacing = 250;       // canvas units between the pictures' centres
    float pictureSize = 210;

    bool filled() const { return filled_; }

protected:
    void LateUpdate() override;

private:
    bool filled_ = false;
};
