# velmora_test(NAME name COMMAND command... [ENVIRONMENT var=value...] [TIMEOUT seconds])
# A CTest test with the environment every test of this build needs: where failures are kept, and the
# sanitizers' options in a sanitized build.
set(VELMORA_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

function(velmora_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT")
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    # Where a failing end-to-end test leaves its screenshot and window tree (tests/e2e/save-failure.sh).
    set(environment VELMORA_TEST_FAILURES=${PROJECT_BINARY_DIR}/Testing/failures)
    if(VELMORA_SANITIZE)
        list(APPEND environment ${VELMORA_SANITIZER_ENVIRONMENT})
    endif()
    list(APPEND environment ${arg_ENVIRONMENT}) # the test's own settings come last and win
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
    if(arg_TIMEOUT)
        set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
endfunction()

# velmora_offscreen(target): a widget test that runs on Qt's offscreen platform, which the Windows build
# links in as a static plugin.
function(velmora_offscreen target)
    if(WIN32)
        velmora_static_plugins(${target} OFFSCREEN)
    endif()
endfunction()
