# Pictures of stickers on the shell, peel mode, the preview card and a challenge toast: sticker_gallery <folder> [language]
add_executable(sticker_gallery ${CMAKE_CURRENT_LIST_DIR}/StickerGallery.cpp)
glimmerknoll_link_shared_code(sticker_gallery)
target_include_directories(sticker_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StickerPreviewCardTest.cpp)
# The challenges panel, the button-set locker and the star dust meter in the sticker gallery.
target_sources(sticker_gallery PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CollectionPanelsGallery.cpp)
# The challenges, the button-set locker and the star dust meter in the view.
target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CollectionPanelsViewTest.cpp)

# The stickers (stickers/), the skin search (search/), the challenges (challenges/) and the button-set locker
# (buttons/).
include(${CMAKE_CURRENT_LIST_DIR}/stickers/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/search/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/challenges/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/buttons/sources.cmake)
