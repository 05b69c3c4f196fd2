# Runs `cmake --install --strip` into PREFIX, as the README gives it, and
# compares what landed there with the list below, then checks that the
# pieces refer to each other.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

if(IS_ABSOLUTE "${RULES_DIR}")
    message(FATAL_ERROR "TAVRIN_UDEV_RULES_DIR=${RULES_DIR} lies outside any prefix; this check needs a relative one")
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

# The desktop entry starts the installed program and names the installed icon.
file(STRINGS "${PREFIX}/${DATADIR}/applications/Tavrin.desktop" entry)
foreach(line "Type=Application" "Exec=Tavrin" "Icon=tavrin")
    list(FIND entry "${line}" found)
    if(found LESS 0)
        message(FATAL_ERROR "Tavrin.desktop lacks the line ${line}")
    endif()
endforeach()
# The font the program carries in its resources comes with its licence.
file(READ "${PREFIX}/${DOCDIR}/Inter-font.copyright" fontCopyright)
if(NOT fontCopyright MATCHES "License: OFL-1.1")
    message(FATAL_ERROR "Inter-font.copyright does not carry the font's licence")
endif()
file(READ "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/tavrin.svg" icon)
if(NOT icon MATCHES "<svg[^>]*xmlns=\"http://www.w3.org/2000/svg\"")
    message(FATAL_ERROR "tavrin.svg is no SVG document")
endif()
