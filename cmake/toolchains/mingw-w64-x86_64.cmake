# Cross-builds for 64-bit Windows with Debian's mingw-w64, in its posix
# thread model (std::thread and std::mutex over winpthread). Programs link
# libgcc, libstdc++ and winpthread statically, so that they need no DLL
# beyond Windows' own. Test programs run under Wine through cmake/wine/test,
# in the Wine folder MINY_WINE_STATE (by default <build folder>/wine).
#
# MINY_WINDOWS_DEPS names the folder where tools/build-windows installs the
# libraries built for Windows (libjpeg-turbo, GoogleTest); it is searched
# beside the compiler's own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MinyTriple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MinyTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MinyTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${MinyTriple}-windres)

# Checks that try a compile see the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINY_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${MinyTriple})
if(MINY_WINDOWS_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${MINY_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes the static libgcc and libstdc++ too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Release programs carry no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

set(MINY_WINE_STATE "${CMAKE_BINARY_DIR}/wine"
    CACHE PATH "Where the Wine prefix of the tests and the state of their X server live")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine/test ${MINY_WINE_STATE})
