target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OverlayBehaviourTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DevPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayCatalogueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayGuideTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayWidgetsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayNavigationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayReactionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlaySearchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PadReadingsTest.cpp)

# Pictures of the overlay's widgets and pages for review: overlay_gallery <folder> [language]
add_executable(overlay_gallery ${CMAKE_CURRENT_LIST_DIR}/OverlayGallery.cpp ${CMAKE_SOURCE_DIR}/tests/support/OverlayHost.cpp)
glimmerknoll_link_shared_code(overlay_gallery)
target_include_directories(overlay_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
