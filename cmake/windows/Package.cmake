# The Windows packages of the cross build, made with the program:
#   Miny-<version>-win64.zip        the folder Miny-<version>-win64/ with
#                                   miny.exe and the twelve cell pictures;
#                                   Windows starts a program in its own
#                                   folder, where the game finds its pictures
#   Miny-<version>-win64-setup.exe  the installer (packaging/windows/miny.nsi,
#                                   Debian's makensis)
# Both lie in the build folder; the target windows_packages makes them, and
# windows-packages.txt there names them.
include_guard(GLOBAL)
find_program(MINY_MAKENSIS makensis REQUIRED)

set(MinyPackageName Miny-${PROJECT_VERSION}-win64)
set(MINY_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/${MinyPackageName}.zip)
set(MINY_WINDOWS_INSTALLER ${PROJECT_BINARY_DIR}/${MinyPackageName}-setup.exe)

include(${PROJECT_SOURCE_DIR}/cmake/Pictures.cmake)

# The installer's macro that names every picture; written only when it
# changes, so that a new configure does not remake the installer.
set(MinyPictureMacro ${PROJECT_BINARY_DIR}/packaging/pictures.nsh)
set(MinyMacro "; Calls the macro ACTION with the name of every cell picture.\n")
string(APPEND MinyMacro "!macro ForEachPicture ACTION\n")
foreach(Name ${MINY_PICTURE_NAMES})
    string(APPEND MinyMacro "    !insertmacro \${ACTION} \"${Name}\"\n")
endforeach()
string(APPEND MinyMacro "!macroend\n")
file(CONFIGURE OUTPUT ${MinyPictureMacro} CONTENT "${MinyMacro}" @ONLY)

# The zip's entries carry a fixed time, so that builds compare equal.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
set(MinyStage ${PROJECT_BINARY_DIR}/packaging/${MinyPackageName})
add_custom_command(
    OUTPUT ${MINY_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${MinyStage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MinyStage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:miny> ${MinyStage}/miny.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${MINY_PICTURE_FILES} ${MinyStage}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${MINY_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${MINY_WINDOWS_ZIP} --format=zip --mtime=2000-01-01
            ${MinyPackageName}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
    DEPENDS miny ${MINY_PICTURE_FILES}
    COMMENT "Packing ${MinyPackageName}.zip"
    VERBATIM)

set(MinyScript ${PROJECT_SOURCE_DIR}/packaging/windows/miny.nsi)
add_custom_command(
    OUTPUT ${MINY_WINDOWS_INSTALLER}
    COMMAND ${MINY_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DPROGRAM=$<TARGET_FILE:miny>
            -DPICTURES=${PROJECT_SOURCE_DIR}/pictures
            -DPICTURE_MACRO=${MinyPictureMacro} -DOUTFILE=${MINY_WINDOWS_INSTALLER}
            ${MinyScript}
    DEPENDS miny ${MINY_PICTURE_FILES} ${MinyScript} ${MinyPictureMacro}
    COMMENT "Making the installer ${MinyPackageName}-setup.exe"
    VERBATIM)

add_custom_target(windows_packages ALL DEPENDS ${MINY_WINDOWS_ZIP} ${MINY_WINDOWS_INSTALLER})

# Their paths, one a line, for the tests that check them from a Linux build.
file(WRITE ${PROJECT_BINARY_DIR}/windows-packages.txt
     "${MINY_WINDOWS_ZIP}\n${MINY_WINDOWS_INSTALLER}\n")
