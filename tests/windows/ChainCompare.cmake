# The chain's output on Windows against Linux: the Windows chain dump under Wine, with its AVX2 paths and with the
# plain ones, and the Linux build's dump as the reference.
#   cmake -DLINUX_DUMP=... -DWINDOWS_DUMP=... -DWINE_RUN=script;prefix -DOUT=folder -P ChainCompare.cmake
# The AVX2 and the plain paths must agree bit for bit, as on Linux. Linux and Windows differ by what their C
# runtimes' maths functions give (the last bits of exp, log, sin and pow in the filter designs); where such a bit
# flips a quantiser's decision the difference grows, to 74 dB below the signal at most when measured (eras 3 and 4
# with their block coders). The limit leaves room for that and still catches a path that computes something else.
set(limit_db 60)

file(REMOVE_RECURSE "${OUT}")
foreach(kind linux windows plain)
    file(MAKE_DIRECTORY "${OUT}/${kind}")
endforeach()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " shown "${ARGN}")
        message(FATAL_ERROR "failed (${result}): ${shown}")
    endif()
endfunction()

list(GET WINE_RUN 0 wine_script)
list(GET WINE_RUN 1 wine_prefix)
run("${LINUX_DUMP}" dump "${OUT}/linux")
run(bash "${wine_script}" "${wine_prefix}" "${WINDOWS_DUMP}" dump "Z:${OUT}/windows")
run(bash "${wine_script}" "${wine_prefix}" "${WINDOWS_DUMP}" dump "Z:${OUT}/plain" --plain)

message(STATUS "Windows: the AVX2 paths against the plain ones")
run("${LINUX_DUMP}" compare "${OUT}/plain" "${OUT}/windows" --identical)
message(STATUS "Windows against Linux, within ${limit_db} dB")
run("${LINUX_DUMP}" compare "${OUT}/linux" "${OUT}/windows" --within ${limit_db})
