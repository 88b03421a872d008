# Cross-builds for the browser with Debian's Emscripten: C and C++ to
# WebAssembly, each program a .js loader beside its .wasm. C++ exceptions
# are caught (without -fexceptions a throw aborts) and the memory grows as a
# decode needs it (otherwise it stays at 16 MB). Test programs run under
# node.
#
# MINY_WEB_DEPS names the folder where tools/build-web installs the
# libraries built for the web (libjpeg-turbo, GoogleTest); it is searched
# beside Emscripten's own sysroot.

# Emscripten's own emulator passes node a flag that Node 20 refuses, which
# fails the configure checks that run a program. Node 18 and 20 both load a
# program's .wasm through their fetch, which cannot read a file path, unless
# fetch is off.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Checks that try a compile see the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINY_WEB_DEPS)
if(MINY_WEB_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${MINY_WEB_DEPS})
endif()

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# An optimized link runs Emscripten's JavaScript optimizer under node, which
# finds Debian's acorn module only through NODE_PATH.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
