# The song synthesiser with its song table, composer and voices.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RadioSynth.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioComposer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioSongTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioVoices.cpp)
