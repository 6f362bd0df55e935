target_sources(GLIMMERKNOLL PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Opener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HardwareReadings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XRandrRefresh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundJob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RestingMessageThread.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextClass.cpp)
# The file and signal calls of each system.
if(WIN32)
    target_sources(GLIMMERKNOLL PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/FileOpsWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UserFoldersWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/InterruptWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TerminateSignalWindows.cpp)
    # The shell's folders and opener, the registry, the multimedia timer.
    target_link_libraries(GLIMMERKNOLL PUBLIC shell32 ole32 advapi32 winmm)
else()
    target_sources(GLIMMERKNOLL PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/FileOps.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UserFolders.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Interrupt.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TerminateSignal.cpp)
endif()
