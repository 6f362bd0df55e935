target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaFileChecksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SharedRollStateTest.cpp)

# A second program instance for the tests of settings shared between processes.
add_executable(glimmerknoll_settings_peer ${CMAKE_CURRENT_LIST_DIR}/SettingsPeer.cpp)
glimmerknoll_link_shared_code(glimmerknoll_settings_peer)
add_dependencies(glimmerknoll_tests glimmerknoll_settings_peer)
target_compile_definitions(glimmerknoll_tests PRIVATE
    GLIMMERKNOLL_SETTINGS_PEER="$<TARGET_FILE:glimmerknoll_settings_peer>")
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OutputKeeperTest.cpp)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TooBigSettingsMessageTest.cpp)
