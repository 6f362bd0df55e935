target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaFileChecks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutputKeeper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XmlFiles.cpp)
