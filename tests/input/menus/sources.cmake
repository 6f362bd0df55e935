# The pad menus' rules as tables, and pad menu navigation: the step search and the stick directions.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadMenusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadNavigationTest.cpp)

# The pad menus and the FILTER layer inside a real main view, and the controller profiles.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PadMenusViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilesTest.cpp)

# Pictures of the pad menus, the legend, the stick tags and the stuck-stick card: pad_menus_gallery <folder> [language]
add_executable(pad_menus_gallery ${CMAKE_CURRENT_LIST_DIR}/PadMenusGallery.cpp)
glimmerknoll_link_shared_code(pad_menus_gallery)
target_include_directories(pad_menus_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
