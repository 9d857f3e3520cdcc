#pragma once
// Animator: an animation controller's state as game code sees it. It declares bool and trigger
// parameters, holds their values, and knows the state being played. The renderer draws from this state.
// Setting a parameter that is not declared is allowed and ignored (HasParameter tells).

#include <string>
#include <string_view>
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
    bool HasParameter(std::string_view name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }

    void SetBool(std::string_view name, bool value);
    // A parameter's place in parameters(), which it keeps for the Animator's life (declaring the name again
    // keeps it too); -1 when the name is not declared. SetBoolAt sets the bool at such a place as SetBool
    // does by name, for callers that set the same flags every frame; -1 does nothing.
    int IndexOf(std::string_view name) const;
    void SetBoolAt(int index, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether the trigger is raised and not yet consumed; ConsumeTrigger clears it (the renderer's side).
    bool IsTriggerSet(std::string_view name) const;
    bool ConsumeTrigger(std::string_view name);

    // Plays a state at once, from its start.
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    double stateStartTime() const { return stateStart_; }
    int playCount() const { return playCount_; }  // states started so far

    float speed = 1;

private:
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    std::vector<Parameter> parameters_;
    std::string state_;
    double stateStart_ = 0;
    int playCount_ = 0;
};
