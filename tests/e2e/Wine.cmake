# The end-to-end scenarios against miny.exe of the Windows build folder
# MINY_WINDOWS_BUILD, each under Wine in a Wine prefix of its own on its own
# Xvfb with openbox: the start-up, play, restart and quit scenarios of the
# Linux build, the error report under Windows, and the zip and the
# installer that build made. wine-start makes each test's prefix from the
# Windows build's, which tools/build-windows makes.
find_program(MINY_E2E_UNZIP unzip)

set(MinyWineStart ${CMAKE_CURRENT_BINARY_DIR}/miny-wine-start)
file(GENERATE OUTPUT ${MinyWineStart}
     CONTENT "#!/bin/sh\nexec '${CMAKE_CURRENT_SOURCE_DIR}/wine-start' '${MINY_WINDOWS_BUILD}/wine' \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                      WORLD_EXECUTE)

set(MinyWineDefinitions ${MINY_E2E_DEFINITIONS})
list(FILTER MinyWineDefinitions EXCLUDE REGEX "^MINY_(EXECUTABLE|RUNNER|WINDOW_CLASS)=")
list(APPEND MinyWineDefinitions
     MINY_EXECUTABLE="${MINY_WINDOWS_BUILD}/miny.exe"
     MINY_RUNNER="${MinyWineStart}"
     MINY_WINDOW_CLASS="miny.exe"
     MINY_WINDOWS_BUILD="${MINY_WINDOWS_BUILD}"
     MINY_WINE_PROBE="${MINY_WINDOWS_BUILD}/wine-probe.exe"
     MINY_UNZIP="${MINY_E2E_UNZIP}")

add_executable(e2e_wine_tests
    ${MINY_E2E_SHARED_SOURCES}
    FreezeTest.cpp
    Wine.cpp
    WineErrorReportTest.cpp
    WinePackageTest.cpp
)
target_link_libraries(e2e_wine_tests PRIVATE game test_support GTest::gtest_main)
target_compile_definitions(e2e_wine_tests PRIVATE ${MinyWineDefinitions})
# Without a window manager Wine leaves a window shown maximized at the size
# it was created with; the Windows build is tested on a desktop with one.
# The tests' folders, and with them their Wine prefixes, lie on the file
# system of the Windows build's prefix, so that hard links can make them.
set(MinyWineTemporary ${MINY_WINDOWS_BUILD}/tmp)
file(MAKE_DIRECTORY ${MinyWineTemporary})
gtest_discover_tests(e2e_wine_tests TEST_PREFIX wine.e2e. TEST_FILTER -*WithoutWindowManager
                     PROPERTIES TIMEOUT 180 LABELS wine ENVIRONMENT TMPDIR=${MinyWineTemporary})
