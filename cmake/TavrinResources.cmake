# tavrin_add_binary_resource(<target> OUTPUT <file.rcc> ROOT <dir> PREFIX <prefix>)
# Compiles every file below ROOT, at its path relative to ROOT under PREFIX,
# into one binary resource file (rcc -binary) that a program registers at run
# time. The target is built with `all`.
function(tavrin_add_binary_resource target)
    cmake_parse_arguments(ARG "" "OUTPUT;ROOT;PREFIX" "" ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${ARG_ROOT}" "${ARG_ROOT}/*")
    list(SORT files)
    set(content "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"${ARG_PREFIX}\">\n")
    set(inputs "")
    foreach(file ${files})
        string(APPEND content "    <file alias=\"${file}\">${ARG_ROOT}/${file}</file>\n")
        list(APPEND inputs "${ARG_ROOT}/${file}")
    endforeach()
    string(APPEND content "</qresource>\n</RCC>\n")
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${target}.qrc")
    file(CONFIGURE OUTPUT "${qrc}" CONTENT "${content}" @ONLY)
    add_custom_command(OUTPUT "${ARG_OUTPUT}"
        COMMAND Qt6::rcc -binary "${qrc}" -o "${ARG_OUTPUT}"
        DEPENDS "${qrc}" ${inputs}
        COMMENT "Compiling resource ${ARG_OUTPUT}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${ARG_OUTPUT}")
endfunction()
