target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaFileChecksTest.cpp)
