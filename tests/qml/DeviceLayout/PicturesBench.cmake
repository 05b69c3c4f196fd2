# The bench of the device-picture and assignment QML tests, included by both
# test folders.
set(TAVRIN_PICTURES_BENCH
    ${CMAKE_CURRENT_LIST_DIR}/PicturesTestSetup.h ${CMAKE_CURRENT_LIST_DIR}/PicturesTestSetup.cpp
    ${PROJECT_SOURCE_DIR}/tests/devices/abstraction/layouts.qrc
    ${PROJECT_SOURCE_DIR}/tests/ui/assignments/FakeAssignmentController.h
    ${PROJECT_SOURCE_DIR}/tests/devices/abstraction/common/Fakes.h
    ${PROJECT_SOURCE_DIR}/tests/profiles/properties/common/EmulatedDeviceProfiles.h
    ${PROJECT_SOURCE_DIR}/tests/profiles/core/common/RecordingToasts.h
)
set(TAVRIN_PICTURES_BENCH_LIBS tavrin_ui_devicelayout tavrin_ui_assignments tavrin_devices_emulated
    tavrin_devices_enumerators tavrin_devices_adapters tavrin_profiles_controllers tavrin_test_protocol_common
)

# tavrin_pictures_bench(<test>): the bench's sources and settings for a test.
function(tavrin_pictures_bench name galleryName)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/devices/abstraction)
    target_compile_definitions(${name} PRIVATE
        TAVRIN_PICTURES_GRABS_DIR="${CMAKE_CURRENT_BINARY_DIR}/grabs"
        TAVRIN_PICTURES_GALLERY_PATH="${CMAKE_CURRENT_BINARY_DIR}/${galleryName}"
        TAVRIN_SHIPPED_MANIFESTS="$<TARGET_FILE_DIR:Tavrin>/devices_manifests.bin")
    add_dependencies(${name} devices_manifests)
endfunction()

