# The program in the browser as a static site, in build-web/site: the
# page, the program, and in its file system the twelve pictures in the
# current directory and the font with its licence; the web app manifest
# with its icons, and the service worker that keeps the site. Included by
# ui/CMakeLists.txt for the target miny when building with Emscripten; the
# pictures are those of cmake/Pictures.cmake.
set(MinySiteSource ${PROJECT_SOURCE_DIR}/ui/web) # the page's own files
target_link_libraries(miny PRIVATE toolkit_browser_host)
set(MinySite ${PROJECT_BINARY_DIR}/site)
set_target_properties(miny PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MinySite})
set(MinyFontFile /usr/share/wine/fonts/tahoma.ttf)
set(MinyFontLicence /usr/share/doc/fonts-wine/copyright)
set(MinySiteData ${MinyFontFile} ${MinyFontLicence})
include(${CMAKE_CURRENT_LIST_DIR}/../Pictures.cmake)
foreach(Name IN LISTS MINY_PICTURE_NAMES)
    set(File ${PROJECT_SOURCE_DIR}/pictures/${Name})
    target_link_options(miny PRIVATE "SHELL:--preload-file ${File}@/pictures/${Name}")
    list(APPEND MinySiteData ${File})
endforeach()
target_link_options(miny PRIVATE
    "SHELL:--preload-file ${MinyFontFile}@/fonts/tahoma.ttf"
    "SHELL:--preload-file ${MinyFontLicence}@/fonts/COPYING"
    "SHELL:--pre-js ${MinySiteSource}/start.js")
list(APPEND MinySiteData ${MinySiteSource}/start.js)
set_property(TARGET miny APPEND PROPERTY LINK_DEPENDS ${MinySiteData})
configure_file(${MinySiteSource}/index.html ${MinySite}/index.html COPYONLY)
# Installable: the web app manifest with the icons pictures/draw --icon
# makes, and the service worker that keeps the site, written after each
# link with its cache named after the files.
configure_file(${MinySiteSource}/manifest.webmanifest ${MinySite}/manifest.webmanifest COPYONLY)
foreach(Size 192 512)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/miny-${Size}.png
                   ${MinySite}/miny-${Size}.png COPYONLY)
endforeach()
set(MinySiteFiles index.html miny.js miny.wasm miny.data manifest.webmanifest miny-192.png
                  miny-512.png)
add_custom_command(TARGET miny POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSITE=${MinySite} "-DFILES=${MinySiteFiles}"
            -DTEMPLATE=${MinySiteSource}/service-worker.js.in
            -P ${MinySiteSource}/ServiceWorker.cmake
    VERBATIM)
set_property(TARGET miny APPEND PROPERTY LINK_DEPENDS
             ${MinySiteSource}/service-worker.js.in
             ${MinySiteSource}/ServiceWorker.cmake
             ${MinySiteSource}/index.html
             ${MinySiteSource}/manifest.webmanifest)
