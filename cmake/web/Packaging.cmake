# The browser program, built with make web: one folder that any web server can serve (index.html, the
# program's .js and .wasm, Qt's loader), and a zip of it for the school's web space.
set(package_base velmora-${PROJECT_VERSION}-web)
set(VELMORA_WEB_ZIP ${PROJECT_BINARY_DIR}/${package_base}.zip)
set(VELMORA_WEB_FILES index.html velmora.js velmora.wasm qtloader.js)
# What a page is made from: the page, and the start of the program for each Qt release's loader.
set(VELMORA_WEB_PAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/index.html.in ${CMAKE_CURRENT_LIST_DIR}/make-index.cmake
    ${CMAKE_CURRENT_LIST_DIR}/start.html ${CMAKE_CURRENT_LIST_DIR}/qt-6.4/start.html)

# The page carries the icon itself: the browser asks the server for nothing but the program's own files.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=velmora -DICON=${VELMORA_WEB_ICON} -DQT_VERSION=${Qt6_VERSION}
            -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/index.html.in -DOUTPUT=${PROJECT_BINARY_DIR}/index.html
            -P ${CMAKE_CURRENT_LIST_DIR}/make-index.cmake
    DEPENDS ${VELMORA_WEB_ICON} ${VELMORA_WEB_PAGE_SOURCES}
    COMMENT "Making index.html")

set(staging ${PROJECT_BINARY_DIR}/package/velmora)
add_custom_command(OUTPUT ${VELMORA_WEB_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging} ${VELMORA_WEB_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
    COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_WEB_FILES} ${staging}
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package
            ${CMAKE_COMMAND} -E tar cf ${VELMORA_WEB_ZIP} --format=zip velmora
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS velmora ${PROJECT_BINARY_DIR}/index.html
    COMMENT "Zipping ${package_base}.zip")
add_custom_target(velmora_web_download ALL DEPENDS ${VELMORA_WEB_ZIP})
