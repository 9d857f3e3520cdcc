#pragma once
// OffsetPath: the curve of a shake or a punch, an offset from the value being shaken as a function of
// progress. It is a polyline through evenly spaced points that starts and ends at zero offset, so the
// shaken value always returns to where it was.
//
// A shake has one point per vibration (vibrato per second × duration, at least two segments). Each point
// lies on the ellipsoid of the strength (scaled down linearly towards the end when fading out); each
// direction turns back from the previous one and then away by a random angle of up to `randomness`
// degrees (0 shakes back and forth along one line, 180 in any direction). Because every point lies
// inside the ellipsoid and the path is straight between points, the offset never leaves the strength.
//
// A punch goes out to the full punch first, then swings back and forth with a linearly decaying
// amplitude; each swing past the start is the punch times `elasticity` (0 never passes the start, 1
// swings as far as it went out).

#include <vector>

#include <glm/glm.hpp>

class Random;

class OffsetPath {
public:
    static OffsetPath Shake(Random& random, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fadeOut);
    static OffsetPath Punch(glm::vec3 punch, float duration, int vibrato, float elasticity);

    // The offset at progress t (clamped to [0, 1]): zero at both ends.
    glm::vec3 At(float t) const;
    const std::vector<glm::vec3>& points() const { return points_; }

private:
    static int Segments(float duration, int vibrato);
    std::vector<glm::vec3> points_;
};
