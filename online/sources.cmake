# Where the online services send their traffic is fixed when the program is built: nothing at run time
# (environment, settings, files) can point it elsewhere. Empty values mean no network at all.
set(GLIMMERKNOLL_SERVICE_BASE "" CACHE STRING "https base address of the service's /v1/ endpoints (empty: off)")
set(GLIMMERKNOLL_UPDATE_HOST "" CACHE STRING "host or host:port that serves /update.json and the installer (empty: off)")
set(GLIMMERKNOLL_UPDATE_PUBLIC_KEY "" CACHE STRING "public key of the update manifest: 10001, and 512 hex digits")
set(GLIMMERKNOLL_PING_INTERVAL_S "" CACHE STRING "usage ping interval in whole seconds (empty: 20 s, then 30 s)")

set(GK_ONLINE_SERVICE_BASE "${GLIMMERKNOLL_SERVICE_BASE}")
set(GK_ONLINE_UPDATE_HOST "${GLIMMERKNOLL_UPDATE_HOST}")
set(GK_ONLINE_UPDATE_PUBLIC_KEY "${GLIMMERKNOLL_UPDATE_PUBLIC_KEY}")
set(GK_ONLINE_PING_INTERVAL_S "${GLIMMERKNOLL_PING_INTERVAL_S}")
string(STRIP "${GK_ONLINE_SERVICE_BASE}" GK_ONLINE_SERVICE_BASE)
string(REGEX REPLACE "/+$" "" GK_ONLINE_SERVICE_BASE "${GK_ONLINE_SERVICE_BASE}")
string(STRIP "${GK_ONLINE_UPDATE_HOST}" GK_ONLINE_UPDATE_HOST)
string(STRIP "${GK_ONLINE_UPDATE_PUBLIC_KEY}" GK_ONLINE_UPDATE_PUBLIC_KEY)
string(STRIP "${GK_ONLINE_PING_INTERVAL_S}" GK_ONLINE_PING_INTERVAL_S)

if(NOT GK_ONLINE_SERVICE_BASE STREQUAL ""
   AND NOT GK_ONLINE_SERVICE_BASE MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~/-]*)?$")
    message(FATAL_ERROR "GLIMMERKNOLL_SERVICE_BASE must be an https:// address")
endif()
if(NOT GK_ONLINE_UPDATE_HOST STREQUAL "" AND NOT GK_ONLINE_UPDATE_HOST MATCHES "^[A-Za-z0-9.-]+(:[0-9]+)?$")
    message(FATAL_ERROR "GLIMMERKNOLL_UPDATE_HOST must be a host or host:port, without scheme or path")
endif()
if(NOT GK_ONLINE_UPDATE_PUBLIC_KEY STREQUAL ""
   AND NOT GK_ONLINE_UPDATE_PUBLIC_KEY MATCHES "^10001,[0-9a-fA-F]+$")
    message(FATAL_ERROR "GLIMMERKNOLL_UPDATE_PUBLIC_KEY must be 10001, followed by the modulus in hex")
endif()
if(NOT GK_ONLINE_UPDATE_PUBLIC_KEY STREQUAL "")
    string(LENGTH "${GK_ONLINE_UPDATE_PUBLIC_KEY}" gk_key_length)
    if(NOT gk_key_length EQUAL 518)
        message(FATAL_ERROR "GLIMMERKNOLL_UPDATE_PUBLIC_KEY must hold a 2048-bit modulus (512 hex digits)")
    endif()
    file(GLOB gk_test_keys "${CMAKE_SOURCE_DIR}/tests/fixtures/*.key" "${CMAKE_SOURCE_DIR}/tests/fixtures/*.pub")
    foreach(gk_test_key ${gk_test_keys})
        file(READ "${gk_test_key}" gk_test_key_text)
        string(STRIP "${gk_test_key_text}" gk_test_key_text)
        if(gk_test_key_text STREQUAL GK_ONLINE_UPDATE_PUBLIC_KEY)
            message(FATAL_ERROR "GLIMMERKNOLL_UPDATE_PUBLIC_KEY is a test key")
        endif()
    endforeach()
endif()
if((NOT GK_ONLINE_SERVICE_BASE STREQUAL "" OR NOT GK_ONLINE_UPDATE_HOST STREQUAL "")
   AND GK_ONLINE_UPDATE_PUBLIC_KEY STREQUAL "")
    message(FATAL_ERROR "a service base or update host needs GLIMMERKNOLL_UPDATE_PUBLIC_KEY as well")
endif()
if(NOT GK_ONLINE_PING_INTERVAL_S STREQUAL "" AND NOT GK_ONLINE_PING_INTERVAL_S MATCHES "^[0-9]+$")
    message(FATAL_ERROR "GLIMMERKNOLL_PING_INTERVAL_S must be a whole number of seconds")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/OnlineConfig.h.in ${CMAKE_BINARY_DIR}/generated/online/OnlineConfig.h @ONLY)
target_include_directories(GLIMMERKNOLL PUBLIC ${CMAKE_BINARY_DIR}/generated)

target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChatCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageInbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PollReply.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pulse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServiceClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextCleaning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateManifest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackCardPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackExchange.cpp
    ${CMAKE_BINARY_DIR}/generated/online/NoteFilterLists.inc
    ${CMAKE_CURRENT_LIST_DIR}/platform/CurlTransport.cpp)

# The note check's word lists are data: the text file becomes a table at build time.
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/generated/online/NoteFilterLists.inc
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_LIST_DIR}/data/note_filter_lists.txt
            -DOUT=${CMAKE_BINARY_DIR}/generated/online/NoteFilterLists.inc
            -P ${CMAKE_CURRENT_LIST_DIR}/data/NoteFilterLists.cmake
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/note_filter_lists.txt ${CMAKE_CURRENT_LIST_DIR}/data/NoteFilterLists.cmake
    COMMENT "Note filter word lists"
    VERBATIM)
