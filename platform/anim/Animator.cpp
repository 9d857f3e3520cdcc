/*
 * Keeps the parameters in a flat list searched by name, which the setters and getters go through.
 * Access checks the type as well as the name, so a mismatch is ignored or reads as false. Game
 * code raises triggers and the renderer consumes them.
 */
#include "platform/anim/Animator.h"

#include "platform/engine/Time.h"

// Linear search; the pointer is good only until the next declaration, which may move the list.
Animator::Parameter* Animator::Find(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Declaring a name again gives it the new type and clears it.
void Animator::DeclareBool(const std::string& name) {
    // Overwrites in place instead of re-adding, so an index from IndexOf stays right.
    if (Parameter* p = Find(name))
        *p = {name, ParameterType::Bool, false};
    else
        parameters_.push_back({name, ParameterType::Bool, false});
}

void Animator::DeclareTrigger(const std::string& name) {
    if (Parameter* p = Find(name))
        *p = {name, ParameterType::Trigger, false};
    else
        parameters_.push_back({name, ParameterType::Trigger, false});
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name); p && p->type == ParameterType::Bool) p->value = value;
}

int Animator::IndexOf(std::string_view name) const {
    const Parameter* p = Find(name);
    // The distance from the list's start is the index: the third parameter gives 2.
    return p ? static_cast<int>(p - parameters_.data()) : -1;
}

void Animator::SetBoolAt(int index, bool value) {
    // Negative values must be refused before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(parameters_.size())) return;
    if (Parameter& p = parameters_[static_cast<size_t>(index)]; p.type == ParameterType::Bool) p.value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == ParameterType::Bool && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name); p && p->type == ParameterType::Trigger) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name); p && p->type == ParameterType::Trigger) p->value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == ParameterType::Trigger && p->value;
}

// Raising a trigger twice before it is consumed still yields a single true.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name);
    if (!p || p->type != ParameterType::Trigger || !p->value) return false;
    p->value = false;
    return true;
}

// Playing the current state again restarts it; the count lets an observer notice that.
void Animator::Play(const std::string& state) {
    state_ = state;
    stateStart_ = Time::time();
    ++playCount_;
}
