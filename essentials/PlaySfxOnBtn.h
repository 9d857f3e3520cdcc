#pragma once
// PlaySfxOnBtn: plays `clip` through the audio manager each time the button on its object is clicked.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

class PlaySfxOnBtn : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;

    void PlayOnClick();

protected:
    void Start() override;
};
