#pragma once
// ContentError: an authored file that cannot be used. The message names the file, the entry and the
// field ("content/forms.json: forms[2] (Aquaman): MoveSpeed.Water: missing"), so the author can fix it.

#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
