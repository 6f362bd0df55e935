# Starts the built standalone program on its own X server; needs no JUCE of its own. (Windows has its own start
# test in the smoke test.)
if(WIN32)
    return()
endif()
find_package(X11 REQUIRED)
add_executable(glimmerknoll_app_test ${CMAKE_CURRENT_LIST_DIR}/StandaloneStartTest.cpp)
target_link_libraries(glimmerknoll_app_test PRIVATE GTest::gtest GTest::gtest_main X11::X11)
target_include_directories(glimmerknoll_app_test PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(glimmerknoll_app_test PRIVATE
    GLIMMERKNOLL_TEST_ALSA_CONFIG="${GLIMMERKNOLL_TEST_ALSA_CONFIG}"
    GLIMMERKNOLL_STANDALONE="$<GENEX_EVAL:$<TARGET_PROPERTY:GLIMMERKNOLL_Standalone,JUCE_PLUGIN_ARTEFACT_FILE>>")
add_dependencies(glimmerknoll_app_test GLIMMERKNOLL_Standalone)
add_test(NAME glimmerknoll_app_test COMMAND glimmerknoll_app_test)
set_tests_properties(glimmerknoll_app_test PROPERTIES TIMEOUT 300)
