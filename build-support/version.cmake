# Writes OUT (a C++ source) with the game's version and the commit it was built from; run at every build,
# it rewrites the file only when either changed, so an unchanged build links nothing again.
#   cmake -DVERSION=1.0.0 -DSOURCE_DIR=... -DOUT=... -P version.cmake
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --exclude=*
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Made by build-support/version.cmake at build time.\n#include \"app/Version.h\"\n\nconst char* const Version::Number = \"${VERSION}\";\nconst char* const Version::Commit = \"${commit}\";\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
