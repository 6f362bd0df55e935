# The VST3 host test loads the built bundle through the framework's VST3 host, as a DAW does. (On Windows it is
# part of the smoke test.)
if(WIN32)
    return()
endif()
add_executable(glimmerknoll_host_test
    ${CMAKE_CURRENT_LIST_DIR}/Vst3HostTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../support/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../support/TestXWindows.cpp)
glimmerknoll_link_shared_code(glimmerknoll_host_test)
find_package(X11 REQUIRED)
target_link_libraries(glimmerknoll_host_test PRIVATE GTest::gtest X11::X11)
target_include_directories(glimmerknoll_host_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
target_compile_definitions(glimmerknoll_host_test PRIVATE
    GLIMMERKNOLL_TEST_ALSA_CONFIG="${GLIMMERKNOLL_TEST_ALSA_CONFIG}"
    GLIMMERKNOLL_VST3_BUNDLE="$<GENEX_EVAL:$<TARGET_PROPERTY:GLIMMERKNOLL_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
add_dependencies(glimmerknoll_host_test GLIMMERKNOLL_VST3)
add_test(NAME glimmerknoll_host_test COMMAND glimmerknoll_host_test)
# One process runs every case through the instrumented bundle: a sanitizer build needs far longer.
if(GLIMMERKNOLL_SANITIZE)
    set_tests_properties(glimmerknoll_host_test PROPERTIES TIMEOUT 3600)
else()
    set_tests_properties(glimmerknoll_host_test PROPERTIES TIMEOUT 600)
endif()
