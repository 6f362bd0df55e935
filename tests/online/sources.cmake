target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ServiceClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExchangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageInboxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChatCardTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainViewUpdatesTest.cpp)

# Pictures of the message card for review: chat_card_gallery <output.png> [language]
add_executable(chat_card_gallery ${CMAKE_CURRENT_LIST_DIR}/ChatCardGallery.cpp)
glimmerknoll_link_shared_code(chat_card_gallery)
target_include_directories(chat_card_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# Pictures of the update card for review: update_card_gallery <output.png> [language]
add_executable(update_card_gallery ${CMAKE_CURRENT_LIST_DIR}/UpdateCardGallery.cpp)
glimmerknoll_link_shared_code(update_card_gallery)
target_include_directories(update_card_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_sources(glimmerknoll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NoteFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackCardTest.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/NoteFilterTest.cpp PROPERTIES
    COMPILE_DEFINITIONS GLIMMERKNOLL_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")

# Pictures of the feedback card for review: feedback_card_gallery <output.png> [language]
add_executable(feedback_card_gallery ${CMAKE_CURRENT_LIST_DIR}/FeedbackCardGallery.cpp)
glimmerknoll_link_shared_code(feedback_card_gallery)
target_include_directories(feedback_card_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
