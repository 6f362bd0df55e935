target_sources(glimmerknoll_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ServiceClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExchangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageInboxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChatCardTest.cpp)
