# The three embedded typefaces come from their npm packages, pinned by version and sha512 digest.
# `npm pack` fetches a package tarball (from npm's cache when it has one, so a second build works
# offline); the tarball is checked before anything in it is used, unpacked into the build folder
# and its WOFF files are compiled into the program (FreeType reads WOFF directly).

set(GK_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")

# name, version, sha512 of the tarball (hex form of npm's "integrity" value)
set(GK_FONT_PACKAGES
    "@fontsource/michroma|5.2.8|e76325f5353fc82e5896ea87c57a8b2bf0155166c8788de509365c4d19c892f7ca1cf674192bd2162e3db62f3bda809da3e60031493c4487f15715dae828e283"
    "@fontsource/titillium-web|5.2.8|0cd8574b589bfdd7be2f06c988498a801f560062ba3197c6f6a15b25bcf52686357f8282b7d1c32bb95252da893f174ae3b0f6a34bea756720e520feca98563b")

# Files taken from the packages, in the order the program's font table expects them.
set(GK_FONT_FILES
    "michroma/package/files/michroma-latin-400-normal.woff"
    "titillium-web/package/files/titillium-web-latin-600-normal.woff"
    "titillium-web/package/files/titillium-web-latin-700-normal.woff")

find_program(GK_NPM npm)

function(gk_fetch_font_package name version digest)
    string(REGEX REPLACE "^@([^/]+)/(.+)$" "\\1-\\2" tarball_stem "${name}")
    string(REGEX REPLACE "^@[^/]+/" "" short_name "${name}")
    set(tarball "${GK_FONT_DIR}/${tarball_stem}-${version}.tgz")
    set(unpacked "${GK_FONT_DIR}/${short_name}")

    if(EXISTS "${tarball}")
        file(SHA512 "${tarball}" have)
        if(NOT have STREQUAL digest)
            file(REMOVE "${tarball}")
            file(REMOVE_RECURSE "${unpacked}")
        endif()
    endif()

    if(NOT EXISTS "${tarball}")
        if(NOT GK_NPM)
            message(FATAL_ERROR "npm is needed once to fetch the font package ${name}@${version} (scripts/setup-debian.sh installs it)")
        endif()
        file(MAKE_DIRECTORY "${GK_FONT_DIR}")
        execute_process(
            COMMAND "${GK_NPM}" pack "${name}@${version}" --prefer-offline --pack-destination "${GK_FONT_DIR}"
            WORKING_DIRECTORY "${GK_FONT_DIR}"
            RESULT_VARIABLE npm_result
            OUTPUT_VARIABLE npm_output
            ERROR_VARIABLE npm_output)
        if(NOT npm_result EQUAL 0 OR NOT EXISTS "${tarball}")
            message(FATAL_ERROR "Could not fetch the font package ${name}@${version} with npm:\n${npm_output}")
        endif()
        file(SHA512 "${tarball}" have)
        if(NOT have STREQUAL digest)
            file(REMOVE "${tarball}")
            message(FATAL_ERROR "The font package ${name}@${version} does not match its pinned digest; it was not used")
        endif()
        file(REMOVE_RECURSE "${unpacked}")
    endif()

    if(NOT EXISTS "${unpacked}/package/package.json")
        file(MAKE_DIRECTORY "${unpacked}")
        file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${unpacked}")
    endif()
endfunction()

foreach(entry IN LISTS GK_FONT_PACKAGES)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 package_name)
    list(GET fields 1 package_version)
    list(GET fields 2 package_digest)
    gk_fetch_font_package("${package_name}" "${package_version}" "${package_digest}")
endforeach()

set(GK_FONT_SOURCES)
foreach(font_file IN LISTS GK_FONT_FILES)
    if(NOT EXISTS "${GK_FONT_DIR}/${font_file}")
        message(FATAL_ERROR "The font package lacks ${font_file}")
    endif()
    list(APPEND GK_FONT_SOURCES "${GK_FONT_DIR}/${font_file}")
endforeach()

juce_add_binary_data(glimmerknoll_fonts
    HEADER_NAME GlimmerknollFonts.h
    NAMESPACE GlimmerknollFonts
    SOURCES ${GK_FONT_SOURCES})
set_target_properties(glimmerknoll_fonts PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(GLIMMERKNOLL PRIVATE glimmerknoll_fonts)
