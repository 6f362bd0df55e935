# The music player (model, transport, pointer input, bar and library drawing), the folder scan and the MEDIA page.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AudioFileList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicLibraryPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerTransport.cpp)
