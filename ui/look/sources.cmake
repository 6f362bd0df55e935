# Sources of this folder are added to the shared code here.
include(${CMAKE_CURRENT_LIST_DIR}/hooks.cmake)
