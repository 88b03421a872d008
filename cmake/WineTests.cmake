# Unit tests that run where the program runs: natively on Linux, in a cross
# build for Windows under Wine on a real X server, and in a web build under
# node (the toolchain's emulator, cmake/web/emscripten.cmake).
#
#   include(${PROJECT_SOURCE_DIR}/cmake/WineTests.cmake)
#   miny_discover_tests(<target> [EXCLUDE <test>...]
#                       [<gtest_discover_tests option>...]
#                       [PROPERTIES <name> <value>...])
#
# registers every test of the GoogleTest program <target> but the EXCLUDE
# ones (GoogleTest filter patterns) as gtest_discover_tests does, with the
# same options. In a cross build for Windows
# (cmake/toolchains/mingw-w64-x86_64.cmake) each test runs through the
# toolchain's emulator, cmake/wine/test, in the build folder's Wine prefix,
# and requires the fixture miny_wine_desktop: CTest starts Xvfb with openbox
# and a persistent wineserver for the prefix before the first such test and
# stops them after the last, so that no test connects to a server that is
# ending (cmake/wine/desktop). Listing the tests at build time starts Wine too, hence the
# longer discovery timeout.
#
# The tests that show a window on the desktop are in suites whose names
# begin with "Shown". On the one desktop of the Wine tests each window
# shown takes the activation, and with it the keyboard, from the windows of
# the other tests, so these tests take turns there.
include_guard(GLOBAL)
include(GoogleTest)

function(miny_discover_tests Target)
    cmake_parse_arguments(PARSE_ARGV 1 Miny "" "" "EXCLUDE;PROPERTIES")
    list(JOIN Miny_EXCLUDE ":" Excluded)
    if(NOT (WIN32 AND CMAKE_CROSSCOMPILING))
        gtest_discover_tests(${Target} TEST_FILTER "-${Excluded}" ${Miny_UNPARSED_ARGUMENTS}
                             PROPERTIES ${Miny_PROPERTIES})
        return()
    endif()
    miny_wine_desktop_fixture()
    set(Wine DISCOVERY_TIMEOUT 120 ${Miny_UNPARSED_ARGUMENTS})
    set(OnDesktop FIXTURES_REQUIRED miny_wine_desktop ${Miny_PROPERTIES})
    gtest_discover_tests(${Target} ${Wine} TEST_FILTER "Shown*-${Excluded}"
                         PROPERTIES ${OnDesktop} RESOURCE_LOCK miny_wine_desktop_activation)
    gtest_discover_tests(${Target} ${Wine} TEST_FILTER "-Shown*:${Excluded}"
                         PROPERTIES ${OnDesktop})
endfunction()

# The fixture's two tests, added once for the whole build.
function(miny_wine_desktop_fixture)
    get_property(Added GLOBAL PROPERTY MINY_WINE_DESKTOP_FIXTURE)
    if(Added)
        return()
    endif()
    set_property(GLOBAL PROPERTY MINY_WINE_DESKTOP_FIXTURE TRUE)
    set(Desktop ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine/desktop)
    add_test(NAME wine.desktop.start COMMAND ${Desktop} start ${MINY_WINE_STATE})
    add_test(NAME wine.desktop.stop COMMAND ${Desktop} stop ${MINY_WINE_STATE})
    set_tests_properties(wine.desktop.start PROPERTIES FIXTURES_SETUP miny_wine_desktop TIMEOUT 60)
    set_tests_properties(wine.desktop.stop PROPERTIES FIXTURES_CLEANUP miny_wine_desktop TIMEOUT 60)
endfunction()
