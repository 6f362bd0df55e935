# Benchmark sources of the blocks are added here.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DspBlocksBench.cpp)
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RadioBench.cpp)
