# Installs Miny the way a desktop game is laid out, under the prefix:
#   bin/miny                                          the program
#   share/miny/pictures/                              the twelve cell pictures
#   share/applications/cz.minyhra.miny.desktop        the launcher
#   share/icons/hicolor/<size>x<size>/apps/cz.minyhra.miny.png, and
#   share/icons/hicolor/scalable/apps/cz.minyhra.miny.svg
#   share/metainfo/cz.minyhra.miny.metainfo.xml       what software centres show
#   share/man/man6/miny.6                             the manual page
#   share/doc/miny/LICENSE
# With MINY_GAMES_LAYOUT, as the Debian package installs it (debian/rules),
# the program is games/miny and the pictures share/games/miny/pictures/; the
# package's own copyright file takes the licence's place.
# The program reads its pictures from the folder it is started in, so the
# launcher starts it in the pictures folder; that folder's absolute path
# depends on the prefix, which is only known for certain when installing.

include(GNUInstallDirs)

option(MINY_GAMES_LAYOUT "Install the program into games/ and its pictures into share/games/" OFF)
if(MINY_GAMES_LAYOUT)
    set(MinyProgramDir games)
    set(MinyDataDir ${CMAKE_INSTALL_DATADIR}/games/miny)
else()
    set(MinyProgramDir ${CMAKE_INSTALL_BINDIR})
    set(MinyDataDir ${CMAKE_INSTALL_DATADIR}/miny)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/miny)
endif()
# The reverse-DNS name of the launcher, the icons and the AppStream data.
set(MinyId cz.minyhra.miny)

install(TARGETS miny RUNTIME DESTINATION ${MinyProgramDir})

include(${CMAKE_CURRENT_LIST_DIR}/Pictures.cmake)
install(FILES ${MINY_PICTURE_FILES} DESTINATION ${MinyDataDir}/pictures)

# The sizes pictures/draw --icon draws, and the drawing itself.
foreach(Size 32 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/miny-${Size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${Size}x${Size}/apps
            RENAME ${MinyId}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/miny.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${MinyId}.svg)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MinyId}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/miny.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The launcher is written when installing, from the prefix given then
# (cmake --install --prefix, or CMAKE_INSTALL_PREFIX). Each install writes
# its own scratch copy so that installs running side by side, as the tests
# do, never see each other's file.
install(CODE "
    set(MinyTemplate [[${PROJECT_SOURCE_DIR}/packaging/miny.desktop.in]])
    set(MinyScratchRoot [[${PROJECT_BINARY_DIR}/CMakeFiles/miny-launcher]])
    set(MinyLauncherName [[${MinyId}.desktop]])
    set(MinyProgramDir [[${MinyProgramDir}]])
    set(MinyDataDir [[${MinyDataDir}]])
    set(MinyApplicationsDir [[${CMAKE_INSTALL_DATADIR}/applications]])
" CODE [[
    # Installing resolves a relative prefix against the current folder; the
    # launcher needs absolute paths.
    get_filename_component(MinyPrefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    foreach(Dir MinyProgramDir MinyDataDir MinyApplicationsDir)
        get_filename_component(${Dir} "${${Dir}}" ABSOLUTE BASE_DIR "${MinyPrefix}")
    endforeach()
    set(MINY_PROGRAM "${MinyProgramDir}/miny")
    set(MINY_PICTURES_DIR "${MinyDataDir}/pictures")
    string(RANDOM LENGTH 16 MinyScratchName)
    set(MinyScratch "${MinyScratchRoot}-${MinyScratchName}")
    configure_file("${MinyTemplate}" "${MinyScratch}/${MinyLauncherName}" @ONLY)
    file(INSTALL DESTINATION "${MinyApplicationsDir}" TYPE FILE
         FILES "${MinyScratch}/${MinyLauncherName}")
    file(REMOVE_RECURSE "${MinyScratch}")
]])
