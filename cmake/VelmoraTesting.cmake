# velmora_test(NAME name COMMAND command... [ENVIRONMENT var=value...] [TIMEOUT seconds])
# A CTest test with the environment every test of this build needs: the sanitizers' options in a
# sanitized build.
set(VELMORA_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

function(velmora_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT")
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    set(environment)
    if(VELMORA_SANITIZE)
        list(APPEND environment ${VELMORA_SANITIZER_ENVIRONMENT})
    endif()
    list(APPEND environment ${arg_ENVIRONMENT}) # the test's own settings come last and win
    if(environment)
        set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
    endif()
    if(arg_TIMEOUT)
        set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
endfunction()

# velmora_offscreen(target): a widget test that runs on Qt's offscreen platform. A static Qt, as the
# Windows build links, carries only its default platform unless a test asks for another.
function(velmora_offscreen target)
    if(WIN32)
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
endfunction()
