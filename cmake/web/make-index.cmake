# cmake -DPROGRAM=name -DICON=png -DQT_VERSION=x.y.z -DTEMPLATE=index.html.in -DOUTPUT=index.html -P make-index.cmake
# Writes the page that runs the program, with the icon inside it as a data URL, and starts the program as
# the Qt release's loader asks: Qt 6.4's (qt-6.4/start.html), or that of Qt 6.6 and later (start.html).
execute_process(COMMAND base64 -w0 ${ICON} OUTPUT_VARIABLE ICON_BASE64 COMMAND_ERROR_IS_FATAL ANY)
if(QT_VERSION VERSION_LESS 6.6)
    file(READ ${CMAKE_CURRENT_LIST_DIR}/qt-6.4/start.html START)
else()
    file(READ ${CMAKE_CURRENT_LIST_DIR}/start.html START)
endif()
string(CONFIGURE "${START}" START @ONLY)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
