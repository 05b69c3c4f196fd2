# tavrin_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per source folder; include paths are rooted at the
# source tree so headers are included as "folder/Header.h".
function(tavrin_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# tavrin_add_test(<name> SOURCES ... LIBS ... [ENVIRONMENT ...] [WRAPPER ...]
#                 [GROUPS <suffix>=<function>,<function>... ...])
# A Qt Test executable registered with ctest. Runs offscreen so GUI-bearing
# tests need no display. With GROUPS a program that mostly waits on its
# devices' time-outs is registered as one entry <name>_<suffix> per group of
# its test functions, which ctest runs side by side; every function must be
# in a group.
function(tavrin_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT;WRAPPER;GROUPS" ${ARGN})
    # A test whose sources are still being written must not stop everyone
    # else's configure; CI insists on every source.
    foreach(src ${ARG_SOURCES})
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        if(NOT EXISTS "${src}")
            if(DEFINED ENV{CI})
                message(FATAL_ERROR "Test ${name}: missing source ${src}")
            endif()
            message(WARNING "Test ${name} skipped: missing source ${src}")
            return()
        endif()
    endforeach()
    add_executable(${name} ${ARG_SOURCES})
    tavrin_scale_test_timeouts()
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(NOT ARG_GROUPS)
        tavrin_test_home(home ${name})
        add_test(NAME ${name} COMMAND ${home_COMMAND} ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${home};${ARG_ENVIRONMENT}")
        return()
    endif()
    set(grouped)
    foreach(group ${ARG_GROUPS})
        if(NOT group MATCHES "^([A-Za-z0-9_]+)=(.+)$")
            message(FATAL_ERROR "Test ${name}: group ${group} is not <suffix>=<function>,...")
        endif()
        set(entry ${name}_${CMAKE_MATCH_1})
        string(REPLACE "," ";" functions "${CMAKE_MATCH_2}")
        list(APPEND grouped ${functions})
        tavrin_test_home(home ${entry})
        add_test(NAME ${entry} COMMAND ${home_COMMAND} ${ARG_WRAPPER} $<TARGET_FILE:${name}> ${functions})
        set_tests_properties(${entry} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${home};${ARG_ENVIRONMENT}")
    endforeach()
    # A function added to the program but to no group would never run.
    string(REPLACE ";" "," grouped "${grouped}")
    add_test(NAME ${name}_groups COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> "-DGROUPED=${grouped}"
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckTestGroups.cmake)
    set_tests_properties(${name}_groups PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tavrin_test_home(<out-var> <test name>)
# Each test program gets a home folder of its own, so that settings, data and
# Qt's test-mode folders of programs running side by side (ctest -j, other
# checkouts on the same machine) never meet. So does its runtime folder, where
# the program's single-instance and installer locks live: a program a test
# starts is never taken for a later start of another test's.
# <out-var> gets the environment that names them, <out-var>_COMMAND the start
# of the test's command: it empties the home before each run (clean-home.sh),
# so that no run meets what an earlier one left there.
function(tavrin_test_home out name)
    set(home "${CMAKE_CURRENT_BINARY_DIR}/${name}.home")
    set(${out} "HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/runtime" PARENT_SCOPE)
    set(${out}_COMMAND "${PROJECT_SOURCE_DIR}/cmake/clean-home.sh" "${home}" PARENT_SCOPE)
endfunction()

# tavrin_own_test_home(<environment-var> <test name>)
# For a test that runs another test's program in that test's environment
# (read with get_test_property): the home in <environment-var> swapped for
# one of the test's own, since each run empties its home, and
# <environment-var>_COMMAND the start of its command as above.
function(tavrin_own_test_home var name)
    set(environment ${${var}})
    list(FILTER environment EXCLUDE REGEX "^(HOME|XDG_CONFIG_HOME|XDG_DATA_HOME|XDG_CACHE_HOME|XDG_RUNTIME_DIR)=")
    tavrin_test_home(home ${name})
    list(APPEND environment ${home})
    set(${var} "${environment}" PARENT_SCOPE)
    set(${var}_COMMAND ${home_COMMAND} PARENT_SCOPE)
endfunction()

# tavrin_add_qml_test(<name> QML_DIR <dir> [SOURCES ...] [LIBS ...] [TIMEOUT s] [GL])
# A Qt Quick Test program that runs every tst_*.qml of QML_DIR offscreen.
# SOURCES hold its main: QUICK_TEST_MAIN_WITH_SETUP with a setup derived from
# QmlTestSetup (tests/qml/common), which gives the engine the program's
# import path and the test bench object "bench".
# GL runs it instead on the GL bench: a private virtual X server and Qt
# Quick's OpenGL scene graph on Mesa's software rasteriser, for what the
# offscreen platform cannot draw (shader effects, layer effects) and with
# the controls' hover on, as on a desktop with a mouse. A GL test never
# skips: without the server it fails. Frames are swapped on the GUI thread
# (the basic render loop): Qt Quick Test's waitForRendering() counts the
# window's frameSwapped with a signal spy that the GUI thread reads and then
# drops, and a frame the render thread swapped meanwhile wrote into it
# unguarded (a crash every few thousand waits).
function(tavrin_add_qml_test name)
    cmake_parse_arguments(ARG "GL" "QML_DIR;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT IS_ABSOLUTE "${ARG_QML_DIR}")
        set(ARG_QML_DIR "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_QML_DIR}")
    endif()
    find_package(Qt6 REQUIRED COMPONENTS QuickTest)
    add_executable(${name} ${ARG_SOURCES})
    tavrin_scale_test_timeouts()
    target_link_libraries(${name} PRIVATE Qt6::QuickTest tavrin_qml_test_bench ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${ARG_QML_DIR}")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    tavrin_test_home(home ${name})
    if(ARG_GL)
        add_test(NAME ${name}
            COMMAND ${home_COMMAND} "${PROJECT_SOURCE_DIR}/tests/qml/common/gl-bench.sh" $<TARGET_FILE:${name}>)
        set(platform "QT_QPA_PLATFORM=xcb;QT_QUICK_BACKEND=rhi;QSG_RHI_BACKEND=opengl;QSG_RENDER_LOOP=basic;LIBGL_ALWAYS_SOFTWARE=1;QT_QUICK_CONTROLS_HOVER_ENABLED=1")
    else()
        add_test(NAME ${name} COMMAND ${home_COMMAND} $<TARGET_FILE:${name}>)
        set(platform "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${platform};${home}")
endfunction()

# tavrin_scale_test_timeouts()
# A slower build (the sanitizers') configures with TAVRIN_TEST_TIMEOUT_SCALE,
# a whole number: at the end of the calling folder every test of it that has
# a time-out gets it multiplied, also those added there by hand.
set(TAVRIN_TEST_TIMEOUT_SCALE 1 CACHE STRING "Factor on every test's time-out (a whole number)")
function(tavrin_scale_test_timeouts)
    get_property(scheduled DIRECTORY PROPERTY TAVRIN_TIMEOUTS_SCALED)
    if(scheduled OR TAVRIN_TEST_TIMEOUT_SCALE EQUAL 1)
        return()
    endif()
    set_property(DIRECTORY PROPERTY TAVRIN_TIMEOUTS_SCALED TRUE)
    cmake_language(DEFER CALL _tavrin_scale_folder_timeouts)
endfunction()

function(_tavrin_scale_folder_timeouts)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test ${tests})
        get_test_property(${test} TIMEOUT timeout)
        if(timeout)
            math(EXPR timeout "${timeout} * ${TAVRIN_TEST_TIMEOUT_SCALE}")
            set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
        endif()
    endforeach()
endfunction()
