#pragma once
// EffectLook: what the race's particle effects look like. Each function gives an object its particle
// visual, as content/looks.json describes it (LookContent); where the object has no ParticleEffect of its own (the
// boost effect, the confetti), one that plays whenever the object is shown is added under it.

#include <glm/glm.hpp>

class GameObject;

class EffectLook {
public:
    // The puff of a form change: a burst of smoke (the object's ParticleEffect plays it).
    static void Puff(GameObject& object);
    // The fast-running effect of a form: dust and streaks thrown back, in the form's colour.
    static void RunDust(GameObject& object, glm::vec4 color);
    // The speed boost: a glow about the racer while the object is shown.
    static void BoostAura(GameObject& object);
    // The boost trail: a stream behind the racer; the object's forward is the racer's motion.
    static void BoostTrail(GameObject& object);
    // Confetti, one emitter per colour of the looks, raining for as long as the object is shown.
    static void Confetti(GameObject& object, float spread);
    // A wood-block barrier bursting: splinters flying from the barrier.
    static void BlockBurst(GameObject& object);
};
