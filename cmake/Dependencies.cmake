# Debian's JUCE leaves out the bundled codecs: the system libraries take their place.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GK_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisfile vorbisenc ogg libpng libjpeg zlib)
pkg_check_modules(GK_CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(Threads REQUIRED)
# The editor's window services (shapes, owner windows); without them the editor keeps a plain window.
pkg_check_modules(GK_X11 IMPORTED_TARGET x11 xext)
