# Installs Miny the way a desktop game is laid out and packs it as a .deb:
#   bin/miny                                    the program
#   share/miny/pictures/                        the twelve cell pictures
#   share/applications/miny.desktop             the launcher
#   share/icons/hicolor/<size>x<size>/apps/miny.png
#   share/doc/miny/                             copyright notice and changelog
# The program reads its pictures from the folder it is started in, so the
# launcher starts it in the pictures folder; that folder's absolute path
# depends on the prefix, which is only known for certain when installing.

include(GNUInstallDirs)

install(TARGETS miny RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(MinyPictures)
foreach(Name s v m 0 1 2 3 4 5 6 7 8)
    list(APPEND MinyPictures ${PROJECT_SOURCE_DIR}/pictures/${Name}.jpg)
endforeach()
install(FILES ${MinyPictures} DESTINATION ${CMAKE_INSTALL_DATADIR}/miny/pictures)

# The sizes pictures/draw --icon draws.
foreach(Size 32 48 64 128)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/miny-${Size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${Size}x${Size}/apps
            RENAME miny.png)
endforeach()

# The launcher is written when installing, from the prefix given then
# (cmake --install --prefix, or CPack's packaging prefix). Each install
# writes its own scratch copy so that installs running side by side, as the
# tests do, never see each other's file.
install(CODE "
    set(MinyTemplate [[${PROJECT_SOURCE_DIR}/packaging/miny.desktop.in]])
    set(MinyScratchRoot [[${PROJECT_BINARY_DIR}/CMakeFiles/miny-launcher]])
    set(MinyDataDir [[${CMAKE_INSTALL_DATADIR}]])
" CODE [[
    # Installing resolves a relative prefix against the current folder; the
    # launcher needs the absolute path.
    get_filename_component(MinyDataPath "${MinyDataDir}" ABSOLUTE BASE_DIR "${CMAKE_INSTALL_PREFIX}")
    get_filename_component(MinyDataPath "${MinyDataPath}" ABSOLUTE)
    set(MINY_PICTURES_DIR "${MinyDataPath}/miny/pictures")
    string(RANDOM LENGTH 16 MinyScratchName)
    set(MinyScratch "${MinyScratchRoot}-${MinyScratchName}")
    configure_file("${MinyTemplate}" "${MinyScratch}/miny.desktop" @ONLY)
    file(INSTALL DESTINATION "${MinyDataPath}/applications" TYPE FILE
         FILES "${MinyScratch}/miny.desktop")
    file(REMOVE_RECURSE "${MinyScratch}")
]])

if(PROJECT_VERSION)
    set(MINY_VERSION ${PROJECT_VERSION})
else()
    set(MINY_VERSION 1.0.0)
endif()
set(MINY_MAINTAINER "Miny developers <miny@example.org>"
    CACHE STRING "Who maintains the Debian package: name and e-mail address")

# A Debian package carries its copyright notice and a changelog compressed
# with gzip -9n (no name, no time stamp, so that builds compare equal).
set(MinyDocFolder ${PROJECT_BINARY_DIR}/packaging/doc)
file(WRITE ${MinyDocFolder}/copyright
     "Miny, a mine-clearing puzzle whose mines form a QR code.\n\n"
     "Copyright 2026 ${MINY_MAINTAINER}\n")
file(WRITE ${MinyDocFolder}/changelog
     "miny (${MINY_VERSION}) unstable; urgency=medium\n\n"
     "  * First packaged release: the game, its twelve cell pictures, a desktop\n"
     "    launcher and an icon.\n\n"
     " -- ${MINY_MAINTAINER}  Mon, 21 Dec 2026 10:00:00 +0000\n")
find_program(MINY_GZIP gzip REQUIRED)
execute_process(COMMAND ${MINY_GZIP} -9 -n -c
                INPUT_FILE ${MinyDocFolder}/changelog
                OUTPUT_FILE ${MinyDocFolder}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${MinyDocFolder}/copyright ${MinyDocFolder}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/miny)

set(CPACK_PACKAGE_NAME miny)
set(CPACK_PACKAGE_VERSION ${MINY_VERSION})
set(CPACK_PACKAGE_VENDOR "Miny developers")
set(CPACK_PACKAGE_CONTACT "${MINY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mine-clearing puzzle whose mines form a QR code")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
# CPACK_PACKAGING_INSTALL_PREFIX stays unset: the DEB generator's own is /usr,
# which the launcher's Path then names, and set here it would also move the
# source archive's files under usr/.

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, out of the linker's sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The window's Tahoma; DejaVu Sans stands in for it when it is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One fixed board of 27 x 27 cells and ten lives, in one borderless window
with Czech texts. A left press opens a cell and every free cell joined to
it; a right press sets or removes a flag. Open every free cell and the
mines draw a QR code that a phone can scan.

Hledání min na desce 27 x 27 políček s deseti životy, v jednom okně bez
rámečku a s českými texty. Levé tlačítko myši otevře políčko i všechna
volná políčka s ním spojená, pravé tlačítko políčko označí vlaječkou nebo
vlaječku odebere. Kdo otevře všechna volná políčka, uvidí, že miny tvoří
QR kód, který lze přečíst telefonem.")

include(CPack)
