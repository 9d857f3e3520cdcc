#pragma once
// Ease: the shape of a tween's progress over its duration.
//
// EaseValue(ease, t) maps linear progress t in [0, 1] to eased progress. Every ease gives 0 at t = 0 and
// 1 at t = 1; the Back and Elastic eases overshoot in between (values outside [0, 1]), the others stay
// inside. "In" eases start slowly, "Out" eases end slowly, "InOut" eases do both. Tweens use OutQuad
// unless told otherwise (shakes and punches use Linear, their own curve carries the motion).

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress at linear progress t; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);
