target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/RadioSynth.cpp)
