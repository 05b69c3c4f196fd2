# The JSON library that the archive carries trips undefined-behaviour checks
# harmlessly (arithmetic on its empty stack); in the fuzz build the units of
# `libs` that include it are left out of those checks only.
function(tavrin_archive_fuzzing_ignorelist)
    if(TAVRIN_BUILD_FUZZERS)
        foreach(lib ${ARGN})
            target_compile_options(${lib} PRIVATE
                -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/common/rapidjson-ubsan-ignore.txt)
        endforeach()
    endif()
endfunction()
