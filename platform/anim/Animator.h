#pragma once
// Animator: an animation controller's state as game code sees it. It declares bool and trigger
// parameters, holds their values, and knows the state being played. The renderer draws from this state.
// Setting a parameter that is not declared is allowed and ignored (HasParameter tells).

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class Animator final : public Behaviour {
public:
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type;
        bool value = false;
    };

    void DeclareBool(const std::string& name);
    void DeclareTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Whether the trigger is raised and not yet consumed; ConsumeTrigger clears it (the renderer's side).
    bool IsTriggerSet(const std::string& name) const;
    bool ConsumeTrigger(const std::string& name);

    // Plays a state at once, from its start.
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    double stateStartTime() const { return stateStart_; }
    int playCount() const { return playCount_; }  // states started so far

    float speed = 1;

private:
    Parameter* Find(const std::string& name);
    const Parameter* Find(const std::string& name) const;
    std::vector<Parameter> parameters_;
    std::string state_;
    double stateStart_ = 0;
    int playCount_ = 0;
};
