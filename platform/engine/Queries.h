#pragma once
// Queries: the values that tools (the automation, the headless runner) read of the running game, by
// name. The code that holds a value registers its reader next to it, one line per name, and tools read
// through Queries::Read instead of reaching into component fields, so those fields can change without
// the tools breaking.
//
//   using D = GameDataHandler;
//   const Queries::Registration readers{
//       {"cash", Queries::Of(D::instance, "player data", [](D& d) { return d.GetCashValue(); })},
//       {"drone-selected", Queries::Value([] { return DroneSelection::SelectedDroneIndex(); })},
//   };
//
// Conditions are registered alike, as a name and a test (Queries::ConditionRegistration).
// A name that ends in ':' is a prefix: its reader answers every name that starts with it ("upgrade-level:2").
// Registrations are made once, at static initialisation, and last as long as the program.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

class Queries {
public:
    // The value of `name`, or nullopt with `error` set.
    using Reader = std::function<std::optional<std::string>(const std::string& name, std::string& error)>;
    struct Entry {
        std::string name;
        Reader read;
    };
    struct Registration {
        Registration(std::initializer_list<Entry> entries);
    };

    static bool Knows(const std::string& name);
    // Errors: "unknown name 'NAME'", or what the reader says ("'NAME' cannot be read now: there is no race").
    static std::optional<std::string> Read(const std::string& name, std::string& error);
    // Every registered name, sorted.
    static std::vector<std::string> Names();

    // Conditions the automation waits for ("race-finished"), registered the same way.
    using Condition = std::function<bool()>;
    struct ConditionRegistration {
        ConditionRegistration(std::initializer_list<std::pair<std::string, Condition>> conditions);
    };
    // Throws std::out_of_range for a condition nothing registered.
    static bool Holds(const std::string& condition);

    // A value of the single instance in `slot`; "'NAME' cannot be read now: there is no WHAT" while the slot
    // is empty, or while `value` answers nullopt. `value` takes the instance, or the instance, the name and
    // the error for a reader that reports its own errors.
    template <class T, class F>
    static Reader Of(const Ref<T>& slot, const char* what, F value) {
        return [&slot, what, value](const std::string& name, std::string& error) -> std::optional<std::string> {
            std::optional<std::string> text;
            if (T* instance = slot.get()) {
                if constexpr (std::is_invocable_v<F, T&, const std::string&, std::string&>) {
                    text = value(*instance, name, error);
                    if (!text && !error.empty()) return std::nullopt;
                } else {
                    text = Text(value(*instance));
                }
            }
            if (!text) error = "'" + name + "' cannot be read now: there is no " + what;
            return text;
        };
    }
    // A value that needs no instance.
    template <class F>
    static Reader Value(F value) {
        return [value](const std::string&, std::string&) -> std::optional<std::string> { return Text(value()); };
    }

private:
    static std::optional<std::string> Text(std::optional<std::string> text) { return text; }
    static std::optional<std::string> Text(const std::string& text) { return text; }
    static std::optional<std::string> Text(const char* text) { return std::string(text); }
    static std::optional<std::string> Text(bool value) { return std::string(value ? "true" : "false"); }
    template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
    static std::optional<std::string> Text(N number) {
        return std::to_string(number);
    }
};
