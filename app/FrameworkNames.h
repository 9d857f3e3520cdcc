#pragma once
// FrameworkNames: the names scripts read of the framework and its outside services.
//
//   remote:KEY        the activated remote-configuration value of KEY, or its default ("(absent)" for neither)
//   remote-condition:NAME  whether the template's condition NAME holds for this device (true or false)
//   events:SERVICE    how many events this run sent to SERVICE (GameAnalytics, Firebase, Adjust) and it accepted
//   rejected-events   how many events this run the services rejected
//   toast             the text of the last toast ("" before the first)

#include <optional>
#include <string>

class Engine;

class FrameworkNames {
public:
    // Whether `name` is one of these names.
    static bool Knows(const std::string& name);
    static std::optional<std::string> Read(Engine& engine, const std::string& name, std::string& error);
};
