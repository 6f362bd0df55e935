target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AudioFileList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MediaText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicLibraryPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicPlayerTransport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioSynth.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radio/RadioComposer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radio/RadioSongTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radio/RadioVoices.cpp)
