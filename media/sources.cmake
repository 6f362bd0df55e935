target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RadioSynth.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radio/RadioComposer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radio/RadioSongTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radio/RadioVoices.cpp)
