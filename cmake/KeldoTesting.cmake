include(GoogleTest)

# keldo_add_test(NAME name SOURCES ... LIBS ... [GUI] [ENVIRONMENT NAME=VALUE ...])
# Every test runs in its own temporary folder (QTemporaryDir); GUI tests get
# the offscreen platform so they need no display.  KELDO_FIXTURES names the
# folder of the test's byte fixtures.
function(keldo_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    set(main keldo_test_main)
    if(T_GUI)
        set(main keldo_test_main_gui)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} keldo_test_support ${main})
    target_compile_definitions(${T_NAME} PRIVATE
        KELDO_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
    set_target_properties(${T_NAME} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(env ${T_ENVIRONMENT})
    if(T_GUI)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    gtest_discover_tests(${T_NAME}
        PROPERTIES ENVIRONMENT "${env}"
        DISCOVERY_TIMEOUT 60)
endfunction()
