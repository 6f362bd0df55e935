target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp)
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp)
