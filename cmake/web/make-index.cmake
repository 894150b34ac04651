# cmake -DPROGRAM=name -DICON=png -DTEMPLATE=index.html.in -DOUTPUT=index.html -P make-index.cmake
# Writes the page that runs the program, with the icon inside it as a data URL.
execute_process(COMMAND base64 -w0 ${ICON} OUTPUT_VARIABLE ICON_BASE64 COMMAND_ERROR_IS_FATAL ANY)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
