# What the profile fuzz targets share: the program's property kinds, whose
# readers need the shipped manifests, and the JSON library that the archives
# carry, which trips undefined-behaviour checks harmlessly (arithmetic on its
# empty stack) and is left out of those checks only.
function(tavrin_profile_fuzzer name)
    foreach(target ${name} ${name}_replay)
        if(TARGET ${target})
            target_compile_definitions(${target} PRIVATE
                TAVRIN_SHIPPED_MANIFESTS="$<TARGET_FILE_DIR:Tavrin>/devices_manifests.bin")
            add_dependencies(${target} devices_manifests)
        endif()
    endforeach()
    get_property(_done GLOBAL PROPERTY tavrin_profile_fuzzing_ignorelist)
    if(TAVRIN_BUILD_FUZZERS AND NOT _done)
        set_property(GLOBAL PROPERTY tavrin_profile_fuzzing_ignorelist ON)
        set(_ignore -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/common/rapidjson-ubsan-ignore.txt)
        foreach(lib tavrin_profiles_core tavrin_profiles_properties_lighting tavrin_profiles_properties_bindings
                    tavrin_profiles_properties_macros tavrin_profiles_properties_mediadock
                    tavrin_profiles_properties_dpi tavrin_profiles_properties_numpad)
            target_compile_options(${lib} PRIVATE ${_ignore})
        endforeach()
    endif()
endfunction()
