target_sources(glimmerknoll_rt_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProcessorAllocationTest.cpp)
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DspAllocationTest.cpp)
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MediaAllocationTest.cpp)
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RadioAllocationTest.cpp)
target_sources(glimmerknoll_rt_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RumbleAllocationTest.cpp)
