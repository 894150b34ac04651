# The Windows download, built with the program (make windows): a zip to run from a USB stick or a network
# share, and an installer for all users. Both hold the program, a short French note and the licence texts
# of the Qt linked into it. Beside them, the program's complete source, which the LGPL asks for.
set(package_base velmora-${PROJECT_VERSION})
set(VELMORA_ZIP ${PROJECT_BINARY_DIR}/${package_base}-windows-x86_64.zip)
set(VELMORA_SETUP ${PROJECT_BINARY_DIR}/${package_base}-setup.exe)
set(VELMORA_SOURCE_TARBALL ${PROJECT_BINARY_DIR}/${package_base}-source.tar.gz)
set(staging ${PROJECT_BINARY_DIR}/package/Velmora)

# Texts as Windows' own editors read them: Windows line ends, and the note in UTF-8 with a byte-order mark
# (without one, older Notepads take it for the system's 8-bit code page).
function(velmora_windows_text source destination)
    file(READ ${source} text)
    file(CONFIGURE OUTPUT ${destination} CONTENT "${ARGN}${text}" @ONLY NEWLINE_STYLE CRLF) # written when changed
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
string(ASCII 239 187 191 byte_order_mark)
set(VELMORA_SOURCE_NAME ${package_base}-source.tar.gz)
velmora_windows_text(${CMAKE_CURRENT_LIST_DIR}/LISEZMOI.txt.in ${staging}/LISEZMOI.txt ${byte_order_mark})
velmora_windows_text(/usr/share/common-licenses/LGPL-3 ${staging}/licences/Qt-LGPL-3.txt)
velmora_windows_text(/usr/share/common-licenses/GPL-3 ${staging}/licences/GPL-3.txt)

# The source as checked out: the tracked files, with the changes not yet committed.
add_custom_target(velmora_source_tarball ALL
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/source-tarball.sh ${PROJECT_SOURCE_DIR} ${package_base} ${VELMORA_SOURCE_TARBALL}
    BYPRODUCTS ${VELMORA_SOURCE_TARBALL}
    COMMENT "Archiving ${package_base}-source.tar.gz")

add_custom_command(OUTPUT ${VELMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velmora> ${staging}/velmora.exe
    COMMAND ${CMAKE_COMMAND} -E rm -f ${VELMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${VELMORA_ZIP} --format=zip Velmora
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
    DEPENDS velmora ${staging}/LISEZMOI.txt ${staging}/licences/Qt-LGPL-3.txt ${staging}/licences/GPL-3.txt
    COMMENT "Zipping ${package_base}-windows-x86_64.zip")

configure_file(${CMAKE_CURRENT_LIST_DIR}/installer.nsi.in installer.nsi @ONLY)
set(sign_installer)
if(VELMORA_SIGN_PKCS12)
    set(sign_installer -DSIGN=${CMAKE_CURRENT_LIST_DIR}/sign.sh -DSIGN_PKCS12=${VELMORA_SIGN_PKCS12}
        -DSIGN_PASSWORD_FILE=${VELMORA_SIGN_PASSWORD_FILE} "-DSIGN_TIMESTAMP=$<IF:$<BOOL:${VELMORA_SIGN_TIMESTAMP_URL}>,${VELMORA_SIGN_TIMESTAMP_URL},->")
endif()
add_custom_command(OUTPUT ${VELMORA_SETUP}
    COMMAND makensis -V2 -DSTAGING=${staging} -DICON=${VELMORA_ICO} -DOUTFILE=${VELMORA_SETUP} ${sign_installer}
            ${PROJECT_BINARY_DIR}/installer.nsi
    DEPENDS ${VELMORA_ZIP} ${PROJECT_BINARY_DIR}/installer.nsi ${VELMORA_ICO}
    COMMENT "Building ${package_base}-setup.exe")

add_custom_target(velmora_windows_download ALL DEPENDS ${VELMORA_ZIP} ${VELMORA_SETUP})
