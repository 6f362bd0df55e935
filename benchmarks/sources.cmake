# Benchmark sources of the blocks are added here.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DspBlocksBench.cpp)
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RadioBench.cpp)
# The SCREEN's analysis and view painting per frame.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenBench.cpp)
# Shell art: a cold creature tile and the signature finish.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CreatureArtBench.cpp)
