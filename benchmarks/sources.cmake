# Benchmark sources of the blocks are added here.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DspBlocksBench.cpp)
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RadioBench.cpp)
# The SCREEN's analysis and view painting per frame.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScreenBench.cpp)
# The controller body painted cold and from its cached picture.
target_sources(glimmerknoll_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PadBodyBench.cpp)
