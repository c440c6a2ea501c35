# What every target of ours is built with, and the link rules the build
# checks of itself.

# The warning flags of every target; KELDO_WERROR makes them errors.  Code
# page text and UTF-8 never meet by accident: a QString comes from a
# literal only through QStringLiteral or an explicit conversion.
add_library(keldo_warnings INTERFACE)
target_compile_options(keldo_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor
    $<$<BOOL:${KELDO_WERROR}>:-Werror>)
target_compile_definitions(keldo_warnings INTERFACE QT_NO_CAST_FROM_ASCII)

# Marks a library as logic without windows: the configure fails when it
# links Qt::Widgets, directly or through another library.
function(keldo_widget_free target)
    set_property(TARGET ${target} PROPERTY KELDO_WIDGET_FREE ON)
endfunction()

function(_keldo_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _keldo_targets_below(${sub} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The chain of links from `target` to Qt6::Widgets, empty when there is none.
function(_keldo_widgets_path target out)
    set(${out} "" PARENT_SCOPE)
    if(target STREQUAL "Qt6::Widgets" OR target STREQUAL "Qt::Widgets")
        set(${out} ${target} PARENT_SCOPE)
        return()
    endif()
    if(NOT TARGET ${target})
        return()
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
            list(APPEND links ${direct})
        endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
        list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        _keldo_widgets_path(${link} path)
        if(path)
            set(${out} "${target} -> ${path}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# Gives every target of ours the warning flags and checks the widget-free
# libraries; called once, after every folder is added.
function(keldo_check_targets)
    _keldo_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES keldo_warnings)
        endif()
        get_target_property(widgetFree ${target} KELDO_WIDGET_FREE)
        if(widgetFree)
            _keldo_widgets_path(${target} path)
            if(path)
                message(FATAL_ERROR "${target} is free of widgets but links Qt::Widgets: ${path}")
            endif()
        endif()
    endforeach()
endfunction()
