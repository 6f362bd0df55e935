target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OverlayBehaviourTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayCatalogueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayWidgetsTest.cpp)
