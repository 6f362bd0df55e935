# Programs that run during the build (table generators) are built for the build machine, also when the rest
# is cross-built: then each is a small native project of its own inside the build folder.
#   glimmerknoll_host_tool(NAME SOURCES file... [INCLUDE_DIRECTORIES dir...])
# sets ${NAME} to what a custom command's COMMAND and DEPENDS name: the target natively, else the program file.
include(ExternalProject)

function(glimmerknoll_host_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "SOURCES;INCLUDE_DIRECTORIES")

    if(NOT CMAKE_CROSSCOMPILING)
        add_executable(${name} ${tool_SOURCES})
        target_compile_features(${name} PRIVATE cxx_std_17)
        target_include_directories(${name} PRIVATE ${tool_INCLUDE_DIRECTORIES})
        set(${name} ${name} PARENT_SCOPE)
        return()
    endif()

    set(binary_dir "${CMAKE_BINARY_DIR}/host-tools/${name}")
    set(program "${binary_dir}/${name}")
    string(REPLACE ";" "|" sources "${tool_SOURCES}")
    string(REPLACE ";" "|" includes "${tool_INCLUDE_DIRECTORIES}")
    set(launcher)
    if(CCACHE_PROGRAM)
        set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}")
    endif()
    # No toolchain file: the build machine's own compiler.
    ExternalProject_Add(${name}_native
        SOURCE_DIR "${CMAKE_SOURCE_DIR}/cmake/host-tool"
        BINARY_DIR "${binary_dir}"
        LIST_SEPARATOR |
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTOOL_NAME=${name} -DTOOL_SOURCES=${sources}
                   -DTOOL_INCLUDE_DIRECTORIES=${includes} ${launcher}
        INSTALL_COMMAND ""
        BUILD_ALWAYS TRUE
        BUILD_BYPRODUCTS "${program}")
    if(TARGET GLIMMERKNOLL)
        add_dependencies(GLIMMERKNOLL ${name}_native)
    endif()
    set(${name} "${program}" PARENT_SCOPE)
endfunction()
