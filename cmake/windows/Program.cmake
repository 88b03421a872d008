# The Windows parts of the program miny, for ui/CMakeLists.txt in a cross
# build for Windows: a program of the graphical subsystem, so that no
# console window opens with it, and its resources from packaging/windows/,
# the icon and the manifest, compiled from miny.rc.
set_target_properties(miny PROPERTIES WIN32_EXECUTABLE ON)
set(MINY_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/miny.ico)
set(MINY_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/miny.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/miny.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/miny.rc @ONLY)
target_sources(miny PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/miny.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/miny.rc PROPERTIES
                            OBJECT_DEPENDS "${MINY_ICON};${MINY_MANIFEST}")
