# The static plugins a program links where Qt is built static (Windows, the browser), named by this build
# whichever Qt packages built it: whether find_package(Qt6) loads the plugins' packages and links a default
# set differs between them (QT_SKIP_AUTO_PLUGIN_INCLUSION; Debian 13's qtbase skips them), so the top level
# skips them always.

# The plugins' packages lie beside their module's; a missing one fails here rather than at start-up.
function(velmora_find_plugin plugin module)
    set(Qt6${plugin}_DIR ${Qt6${module}_DIR})
    find_package(Qt6${plugin} CONFIG ${ARGN})
endfunction()

if(EMSCRIPTEN)
    velmora_find_plugin(QWasmIntegrationPlugin Gui REQUIRED)
    set(velmora_platform_plugins QWasmIntegrationPlugin)
else()
    velmora_find_plugin(QWindowsIntegrationPlugin Gui REQUIRED)
    velmora_find_plugin(QOffscreenIntegrationPlugin Gui REQUIRED)
    # Windows' native look: one plugin up to Qt 6.6, another from 6.7 on.
    velmora_find_plugin(QModernWindowsStylePlugin Widgets QUIET)
    velmora_find_plugin(QWindowsVistaStylePlugin Widgets QUIET)
    if(TARGET Qt6::QModernWindowsStylePlugin)
        set(velmora_platform_plugins QWindowsIntegrationPlugin QModernWindowsStylePlugin)
    elseif(TARGET Qt6::QWindowsVistaStylePlugin)
        set(velmora_platform_plugins QWindowsIntegrationPlugin QWindowsVistaStylePlugin)
    else()
        message(FATAL_ERROR "this Qt has no Windows style plugin")
    endif()
endif()

# velmora_static_plugins(target [OFFSCREEN]): the system's platform (and on Windows its style), and for a
# test that runs on it Qt's offscreen platform. A plugin's _init object registers it when the program starts.
function(velmora_static_plugins target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OFFSCREEN" "" "")
    set(plugins ${velmora_platform_plugins})
    if(arg_OFFSCREEN)
        list(APPEND plugins QOffscreenIntegrationPlugin)
    endif()
    foreach(plugin IN LISTS plugins)
        target_link_libraries(${target} PRIVATE Qt6::${plugin} Qt6::${plugin}_init)
    endforeach()
endfunction()
