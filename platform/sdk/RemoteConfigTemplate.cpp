/*
 * Reads a Remote Config template from JSON, strictly, and works out which values a device is sent.
 * FromJson reads the conditions first, because a parameter's conditional values are checked
 * against their names, then the parameters, both top-level and grouped, into one flat map. A
 * problem it finds throws with the source and the path of the field, so a half-read template never
 * reaches the caller. Resolve evaluates the conditions in template order and lets the first
 * holding one that a parameter mentions decide its value.
 */
#include "platform/sdk/RemoteConfigTemplate.h"

#include <algorithm>
#include <set>

namespace {

using nlohmann::json;

// Carries the source name for the error messages, which read "source: path: problem". The checks
// return quietly or throw.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw RemoteConfigTemplateError(source_ + ": " + where + ": " + what);
    }
    void Object(const json& v, const std::string& where) const {
        if (!v.is_object()) Fail(where, "expected an object");
    }
    // Every field of `v` must be one of `known`: a misspelt field is an error, not a value lost.
    void Only(const json& v, const std::string& where, const std::set<std::string>& known) const {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!known.count(it.key())) {
                std::string list;
                for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
                // At the top level the path is empty, so the key stands alone without a leading
                // dot.
                Fail(where.empty() ? it.key() : where + "." + it.key(), "not a field here (" + list + ")");
            }
    }

private:
    std::string source_;
};

}  // namespace

RemoteConfigTemplate RemoteConfigTemplate::FromJson(const json& doc, const std::string& source) {
    Reader r(source);
    if (!doc.is_object()) r.Fail("template", "expected an object with parameters");
    // The version and etag fields are allowed here but not read.
    r.Only(doc, "", {"conditions", "parameters", "parameterGroups", "version", "etag"});
    RemoteConfigTemplate t;

    if (doc.contains("conditions")) {
        const json& list = doc["conditions"];
        if (!list.is_array()) r.Fail("conditions", "expected a list of conditions");
        // The list order is kept in conditions_, because Resolve takes it as the order of
        // priority.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            std::string where = "conditions[" + std::to_string(i) + "]";
            r.Object(c, where);
            // Until the name is known to be a usable text, errors point at the index, as in
            // conditions[0]; after that they use the name.
            if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty())
                r.Fail(where + ".name", "a condition needs a name");
            const std::string name = c["name"];
            where = "conditions." + name;
            r.Only(c, where, {"name", "expression", "tagColor"});
            // Names must be unique, since conditional values and ConditionHolds refer to a
            // condition by name alone.
            if (std::any_of(t.conditions_.begin(), t.conditions_.end(), [&](const auto& e) { return e.first == name; }))
                r.Fail(where, "a second condition of this name");
            if (!c.contains("expression") || !c["expression"].is_string())
                r.Fail(where + ".expression", "expected the expression as a text");
            // The expression is parsed now, so one that cannot be evaluated refuses the whole
            // template at load time and not at the first Resolve. The parser's error is thrown
            // again with the path and the expression added.
            try {
                t.conditions_.emplace_back(name, RemoteConfigCondition(c["expression"].get<std::string>()));
            } catch (const RemoteConfigConditionError& e) {
                r.Fail(where + ".expression",
                       "cannot evaluate \"" + c["expression"].get<std::string>() + "\": " + e.what());
            }
        }
    }

    // Reads one value, default or conditional. The fields are tried in a fixed order:
    // useInAppDefault set to true wins, then personalizationValue, then value. A useInAppDefault
    // of false decides nothing, so one of the other two must still be there.
    auto value = [&](const json& v, const std::string& where) -> Value {
        r.Object(v, where);
        r.Only(v, where, {"value", "useInAppDefault", "personalizationValue"});
        if (v.contains("useInAppDefault")) {
            if (!v["useInAppDefault"].is_boolean()) r.Fail(where + ".useInAppDefault", "expected true or false");
            if (v["useInAppDefault"].get<bool>()) return {};
        }
        if (v.contains("personalizationValue")) {
            r.Object(v["personalizationValue"], where + ".personalizationValue");
            // The content of a personalization is not kept; its kind alone lets Resolve mark the
            // entry, with an empty text.
            return {Value::Kind::Personalization, ""};
        }
        if (!v.contains("value") || !v["value"].is_string()) r.Fail(where + ".value", "expected the value as a text");
        return {Value::Kind::Text, v["value"].get<std::string>()};
    };

    // Used for the top-level parameters and for those of each group. It writes into t directly, so
    // conditions_ must be filled before the first call.
    auto parameters = [&](const json& list, const std::string& where) {
        r.Object(list, where);
        for (auto it = list.begin(); it != list.end(); ++it) {
            const std::string at = where + "." + it.key();
            if (it.key().empty()) r.Fail(at, "a parameter needs a name");
            // Groups share one set of names with the top level, so the same parameter in two
            // groups is an error too.
            if (t.parameters_.count(it.key())) r.Fail(at, "the template has a parameter of this name already");
            const json& p = *it;
            r.Object(p, at);
            r.Only(p, at, {"defaultValue", "conditionalValues", "valueType", "description"});
            Parameter parameter;
            if (p.contains("valueType")) {
                const json& type = p["valueType"];
                static const std::set<std::string> types{"STRING", "BOOLEAN", "NUMBER", "JSON",
                                                         "PARAMETER_VALUE_TYPE_UNSPECIFIED"};
                if (!type.is_string() || !types.count(type.get<std::string>()))
                    r.Fail(at + ".valueType",
                           "expected \"STRING\", \"BOOLEAN\", \"NUMBER\", \"JSON\" or "
                           "\"PARAMETER_VALUE_TYPE_UNSPECIFIED\"");
                // The unspecified type is treated like a missing valueType: the parameter keeps
                // its initial one.
                if (type != "PARAMETER_VALUE_TYPE_UNSPECIFIED") parameter.valueType = type;
            }
            if (p.contains("defaultValue")) parameter.defaultValue = value(p["defaultValue"], at + ".defaultValue");
            if (p.contains("conditionalValues")) {
                const json& conditional = p["conditionalValues"];
                r.Object(conditional, at + ".conditionalValues");
                for (auto c = conditional.begin(); c != conditional.end(); ++c) {
                    const std::string cat = at + ".conditionalValues." + c.key();
                    // A misspelt condition name would otherwise leave a value that no device could
                    // ever get.
                    if (std::none_of(t.conditions_.begin(), t.conditions_.end(),
                                     [&](const auto& e) { return e.first == c.key(); }))
                        r.Fail(cat, "the template has no condition of this name");
                    parameter.conditionalValues[c.key()] = value(*c, cat);
                }
            }
            t.parameters_[it.key()] = std::move(parameter);
        }
    };

    if (doc.contains("parameters")) parameters(doc["parameters"], "parameters");
    if (doc.contains("parameterGroups")) {
        const json& groups = doc["parameterGroups"];
        r.Object(groups, "parameterGroups");
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const std::string at = "parameterGroups." + g.key();
            r.Object(*g, at);
            r.Only(*g, at, {"description", "parameters"});
            // The group's name serves the error path and is not stored, and a group without
            // parameters adds nothing.
            if (g->contains("parameters")) parameters((*g)["parameters"], at + ".parameters");
        }
    }
    return t;
}

// Builds a template without conditions, so Resolve gives every device the same texts. An empty
// text is still sent, because Resolve goes by the kind and not by the text.
RemoteConfigTemplate RemoteConfigTemplate::FromValues(const std::map<std::string, std::string>& values) {
    RemoteConfigTemplate t;
    for (const auto& [key, text] : values) t.parameters_[key].defaultValue = {Value::Kind::Text, text};
    return t;
}

std::map<std::string, RemoteConfigTemplate::Sent> RemoteConfigTemplate::Resolve(
    const RemoteConfigDevice& device) const {
    // Each condition is evaluated once per call, before the parameters, and the names that hold
    // stay in template order.
    std::vector<std::string> holding;
    for (const auto& [name, condition] : conditions_)
        if (condition.Holds(device)) holding.push_back(name);
    std::map<std::string, Sent> sent;
    for (const auto& [key, p] : parameters_) {
        const Value* winner = &p.defaultValue;
        // Suppose conditions A and B both hold, in that order. A parameter with values for both
        // gets A's, one with a value for B alone gets B's, and one with neither keeps its default
        // value.
        for (const std::string& name : holding)
            if (auto it = p.conditionalValues.find(name); it != p.conditionalValues.end()) {
                winner = &it->second;
                break;
            }
        // A winner of the in-app kind leaves the key out of the result. This also applies when a
        // condition picked it, even if the parameter's default value has a text.
        if (winner->kind != Value::Kind::InAppDefault)
            sent[key] = {winner->text, p.valueType, winner->kind == Value::Kind::Personalization};
    }
    return sent;
}

// An unknown name gives no value, which a caller can tell apart from a condition that is false for
// this device.
std::optional<bool> RemoteConfigTemplate::ConditionHolds(const std::string& name,
                                                         const RemoteConfigDevice& device) const {
    for (const auto& [n, condition] : conditions_)
        if (n == name) return condition.Holds(device);
    return std::nullopt;
}

// Counts a percent condition even if no parameter has a value for it, since Resolve evaluates the
// conditions regardless of their use.
bool RemoteConfigTemplate::UsesPercent() const {
    return std::any_of(conditions_.begin(), conditions_.end(), [](const auto& c) { return c.second.UsesPercent(); });
}
