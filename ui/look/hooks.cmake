# Shutdown hooks and section timers.
target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ShutdownHooks.cpp)
