# Debian's JUCE leaves out the bundled codecs: the system libraries take their place.
find_package(PkgConfig REQUIRED)
if(WIN32)
    # The Windows build links the static libraries that scripts/build-windows.sh builds, with the flags of their
    # static pkg-config entries in link order (each library before what it uses), and only Windows' own DLLs.
    pkg_check_modules(GK_CODECS REQUIRED vorbisfile vorbisenc vorbis ogg flac libpng libjpeg zlib)
    pkg_check_modules(GK_CURL REQUIRED libcurl)
    foreach(gk_dependency GK_CODECS GK_CURL)
        add_library(PkgConfig::${gk_dependency} INTERFACE IMPORTED)
        target_include_directories(PkgConfig::${gk_dependency} INTERFACE ${${gk_dependency}_STATIC_INCLUDE_DIRS})
        target_link_libraries(PkgConfig::${gk_dependency} INTERFACE ${${gk_dependency}_STATIC_LDFLAGS})
    endforeach()
    # The libraries are static: their headers must not ask for DLL imports. FLAC is built with the stack protector.
    target_compile_definitions(PkgConfig::GK_CODECS INTERFACE FLAC__NO_DLL)
    target_link_libraries(PkgConfig::GK_CODECS INTERFACE ssp)
    target_compile_definitions(PkgConfig::GK_CURL INTERFACE CURL_STATICLIB)
else()
    pkg_check_modules(GK_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisfile vorbisenc ogg libpng libjpeg zlib)
    pkg_check_modules(GK_CURL REQUIRED IMPORTED_TARGET libcurl)
endif()
find_package(Threads REQUIRED)
# The editor's window services (shapes, owner windows); without them the editor keeps a plain window.
if(NOT WIN32)
    pkg_check_modules(GK_X11 IMPORTED_TARGET x11 xext)
endif()
