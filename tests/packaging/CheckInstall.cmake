# Runs `cmake --install --strip` into PREFIX and into OTHER_PREFIX, as the
# README gives it, and compares what landed in each with the list below,
# then checks that the pieces refer to each other: the desktop entry starts
# the program installed beside it, whichever prefix it is.
if(IS_ABSOLUTE "${RULES_DIR}")
    message(FATAL_ERROR "TAVRIN_UDEV_RULES_DIR=${RULES_DIR} lies outside any prefix; this check needs a relative one")
endif()

function(check_install PREFIX)
    file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-home")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
    endif()

    set(expected
        "${BINDIR}/Tavrin"
        "${BINDIR}/devices_manifests.bin"
        "${RULES_DIR}/70-tavrin.rules"
        "${DATADIR}/applications/Tavrin.desktop"
        "${DATADIR}/icons/hicolor/scalable/apps/tavrin.svg"
        "${DOCDIR}/Inter-font.copyright")
    list(SORT expected)

    file(GLOB_RECURSE installed RELATIVE "${PREFIX}" LIST_DIRECTORIES false "${PREFIX}/*")
    list(SORT installed)
    string(REPLACE ";" "\n  " listing "${installed}")
    message(STATUS "Installed into ${PREFIX}:\n  ${listing}")
    if(NOT installed STREQUAL expected)
        string(REPLACE ";" "\n  " wanted "${expected}")
        message(FATAL_ERROR "Installed files differ.\nExpected:\n  ${wanted}\nGot:\n  ${listing}")
    endif()

    execute_process(COMMAND test -x "${PREFIX}/${BINDIR}/Tavrin" RESULT_VARIABLE notExecutable)
    if(NOT notExecutable EQUAL 0)
        message(FATAL_ERROR "${BINDIR}/Tavrin is not executable")
    endif()
    # Its debug information stays in the build tree: ten times the program.
    execute_process(COMMAND "${READELF}" --section-headers --wide "${PREFIX}/${BINDIR}/Tavrin"
        RESULT_VARIABLE result OUTPUT_VARIABLE sections ERROR_VARIABLE sections)
    if(NOT result EQUAL 0 OR sections MATCHES "\\.debug_")
        message(FATAL_ERROR "${BINDIR}/Tavrin is not stripped:\n${sections}")
    endif()
    file(SIZE "${PREFIX}/${BINDIR}/devices_manifests.bin" manifestsSize)
    if(manifestsSize EQUAL 0)
        message(FATAL_ERROR "devices_manifests.bin is empty")
    endif()

    # The desktop entry names the installed icon, and the program installed
    # here, also where this bin is not on PATH.
    set(desktopEntry "${PREFIX}/${DATADIR}/applications/Tavrin.desktop")
    file(STRINGS "${desktopEntry}" entry)
    foreach(line "Type=Application" "Icon=tavrin")
        list(FIND entry "${line}" found)
        if(found LESS 0)
            message(FATAL_ERROR "Tavrin.desktop lacks the line ${line}")
        endif()
    endforeach()
    set(program "${PREFIX}/${BINDIR}/Tavrin")
    file(READ "${desktopEntry}" text)
    foreach(key TryExec Exec)
        if(NOT text MATCHES "\n${key}=([^\n]*)\n")
            message(FATAL_ERROR "Tavrin.desktop has no ${key} line:\n${text}")
        endif()
        # The entry's string escape; the prefixes here need no other.
        string(REPLACE "\\\\" "\\" ${key} "${CMAKE_MATCH_1}")
    endforeach()
    if(NOT TryExec STREQUAL program)
        message(FATAL_ERROR "Tavrin.desktop's TryExec names ${TryExec}, not ${program}")
    endif()
    # Exec's quoting is the shell's double quotes: the shell reads it as a desktop does.
    execute_process(COMMAND sh -c "set -- ${Exec}; printf '%s' \"$1\"; test $# -eq 1"
        RESULT_VARIABLE result OUTPUT_VARIABLE started ERROR_VARIABLE started)
    if(NOT result EQUAL 0 OR NOT started STREQUAL program)
        message(FATAL_ERROR "Tavrin.desktop's Exec=${Exec} starts ${started}, not ${program}")
    endif()
    execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "HOME=${PREFIX}-home"
            sh -c "exec ${Exec} --help"
        RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_VARIABLE help)
    if(NOT result EQUAL 0 OR NOT help MATCHES "--emulate")
        message(FATAL_ERROR "Tavrin.desktop's Exec=${Exec} did not start the program (${result}):\n${help}")
    endif()
    # The font the program carries in its resources comes with its licence.
    file(READ "${PREFIX}/${DOCDIR}/Inter-font.copyright" fontCopyright)
    if(NOT fontCopyright MATCHES "License: OFL-1.1")
        message(FATAL_ERROR "Inter-font.copyright does not carry the font's licence")
    endif()
    file(READ "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/tavrin.svg" icon)
    if(NOT icon MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"")
        message(FATAL_ERROR "tavrin.svg is no SVG document")
    endif()
endfunction()

check_install("${PREFIX}")
check_install("${OTHER_PREFIX}")
