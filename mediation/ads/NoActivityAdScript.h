#pragma once
// NoActivityAdScript: once start-up is complete, asks for an interstitial when the player has touched
// nothing for remote "NoActiveAd" seconds (a negative value, the default, switches it off). One idle
// period gives at most one request; the next needs input first.

#include "platform/engine/Component.h"

class NoActivityAdScript : public Behaviour {
public:
    float _idleTime = 0;
    bool _isIdle = false;

    void ResetIdleState();

protected:
    void Update() override;
};
