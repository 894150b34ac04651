# The Windows download, built with the program (make windows): a zip to run from a USB stick or a network
# share, and an installer for all users. Both hold the program, a short French note and the licence texts
# of the Qt linked into it.
set(package_base velmora-${PROJECT_VERSION})
set(VELMORA_ZIP ${PROJECT_BINARY_DIR}/${package_base}-windows-x86_64.zip)
set(VELMORA_SETUP ${PROJECT_BINARY_DIR}/${package_base}-setup.exe)
set(staging ${PROJECT_BINARY_DIR}/package/Velmora)

configure_file(${CMAKE_CURRENT_LIST_DIR}/LISEZMOI.txt.in ${staging}/LISEZMOI.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(/usr/share/common-licenses/LGPL-3 ${staging}/licences/Qt-LGPL-3.txt COPYONLY)
configure_file(/usr/share/common-licenses/GPL-3 ${staging}/licences/GPL-3.txt COPYONLY)

add_custom_command(OUTPUT ${VELMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velmora> ${staging}/velmora.exe
    COMMAND ${CMAKE_COMMAND} -E rm -f ${VELMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${VELMORA_ZIP} --format=zip Velmora
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
    DEPENDS velmora ${staging}/LISEZMOI.txt
    COMMENT "Zipping ${package_base}-windows-x86_64.zip")

configure_file(${CMAKE_CURRENT_LIST_DIR}/installer.nsi.in installer.nsi @ONLY)
add_custom_command(OUTPUT ${VELMORA_SETUP}
    COMMAND makensis -V2 -DSTAGING=${staging} -DICON=${VELMORA_ICO} -DOUTFILE=${VELMORA_SETUP}
            ${PROJECT_BINARY_DIR}/installer.nsi
    DEPENDS ${VELMORA_ZIP} ${PROJECT_BINARY_DIR}/installer.nsi ${VELMORA_ICO}
    COMMENT "Building ${package_base}-setup.exe")

add_custom_target(velmora_windows_download ALL DEPENDS ${VELMORA_ZIP} ${VELMORA_SETUP})
