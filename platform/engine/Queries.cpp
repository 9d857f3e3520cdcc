/*
 * Keeps two maps keyed by name, one of readers and one of conditions, which the registration
 * constructors fill and the static methods search. A read resolves its name through Find and hands
 * the reader the full name asked for, so a prefix reader can parse what follows the colon.
 */
#include "platform/engine/Queries.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// Built on first use, so registrations in other source files can run in whatever order static
// initialisation takes.
std::map<std::string, Queries::Reader>& Table() {
    static std::map<std::string, Queries::Reader> table;
    return table;
}

// The reader of `name`: its own, or that of the longest prefix it starts with.
const Queries::Reader* Find(const std::string& name) {
    const auto& table = Table();
    if (auto it = table.find(name); it != table.end()) return &it->second;
    // Walks the colons from the right: "a:b:2" tries "a:b:", then "a:". A colon at index 0 ends
    // the walk, since colon - 1 would wrap around.
    for (size_t colon = name.rfind(':'); colon != std::string::npos;
         colon = colon ? name.rfind(':', colon - 1) : std::string::npos)
        if (auto it = table.find(name.substr(0, colon + 1)); it != table.end()) return &it->second;
    return nullptr;
}

std::map<std::string, Queries::Condition>& Conditions() {
    static std::map<std::string, Queries::Condition> conditions;
    return conditions;
}

}  // namespace

Queries::ConditionRegistration::ConditionRegistration(
    std::initializer_list<std::pair<std::string, Condition>> conditions) {
    for (const auto& [name, test] : conditions)
        if (!Conditions().emplace(name, test).second)
            throw std::logic_error("the condition '" + name + "' is registered twice");
}

bool Queries::Holds(const std::string& condition) {
    auto it = Conditions().find(condition);
    if (it == Conditions().end()) throw std::out_of_range("no condition '" + condition + "' is registered");
    return it->second();
}

Queries::Registration::Registration(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries)
        if (!Table().emplace(e.name, e.read).second)
            throw std::logic_error("the query '" + e.name + "' is registered twice");
}

// True also when only a prefix matches, even if its reader would then report an error.
bool Queries::Knows(const std::string& name) { return !name.empty() && Find(name); }

std::optional<std::string> Queries::Read(const std::string& name, std::string& error) {
    const Reader* reader = name.empty() ? nullptr : Find(name);
    if (!reader) {
        error = "unknown name '" + name + "'";
        return std::nullopt;
    }
    return (*reader)(name, error);
}

std::vector<std::string> Queries::Names() {
    std::vector<std::string> names;
    for (const auto& [name, reader] : Table()) names.push_back(name);
    return names;
}
