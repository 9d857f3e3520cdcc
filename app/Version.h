#pragma once
// Version: the game's version (the project's, in CMakeLists.txt) and the commit it was built from
// ("-dirty" when the working tree had changes), written at build time.
struct Version {
    static const char* const Number;
    static const char* const Commit;
};
