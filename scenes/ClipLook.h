#pragma once
// ClipLook: what a widget's clips look like. A ClipPlayer only keeps time and fires events; this reads
// the clip being played on the player beside it and moves its target to match, once per frame after
// every update:
//
//   Show     the target is active and grows from nothing to its full size over the clip
//   Hide     the target shrinks to nothing over the clip and is deactivated at its end
//   Pulse    the target swells by pulseAmount and back once per clip length (a looping clip keeps it up)
//   Sweep    the target's anchored x goes from `from` (clip start) to `to` (halfway) and back (clip end)
//   Slide    the target's anchored x goes from `from` to `to` over the clip
//
// A clip without a binding, a stopped player and a disabled player leave the target as it is, so a
// frozen needle stays where it stopped.

#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/GameObject.h"

class ClipLook : public Behaviour {
public:
    enum class Motion { Show, Hide, Pulse, Sweep, Slide };
    struct Binding {
        std::string clip;
        Motion motion;
    };

    Ref<ClipPlayer> player;
    Ref<GameObject> target;
    std::vector<Binding> bindings;
    float pulseAmount = 0.1f;
    float from = 0;
    float to = 0;

    // The target's scale when a Show clip is `t` of the way through (0..1): it overshoots a little and
    // settles at 1.
    static float ShowScale(float t);

protected:
    void LateUpdate() override;

private:
    const Binding* BindingFor(const std::string& clip) const;
};
