#pragma once
// How a rotation tween reaches its end orientation.
//   Fast           along the shortest arc between the start and end orientations (never more than 180°)
//   FastBeyond360  by interpolating the Euler angles themselves, so (0, 720, 0) from (0, 0, 0) turns twice
//                  about y; the start angles are the transform's own, each in [0, 360)

enum class RotateMode { Fast, FastBeyond360 };
