# All of these are Debian's; scripts/packages.txt names the packages.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(Cairo REQUIRED IMPORTED_TARGET cairo cairo-ft fontconfig)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET fontconfig freetype2)
pkg_check_modules(Png REQUIRED IMPORTED_TARGET libpng zlib)
pkg_check_modules(SndFile REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(Xlib REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XExtensions REQUIRED IMPORTED_TARGET xrandr xcursor xkbcommon)

# Debian builds TinyXML with its standard-library support, and its header must be told so.
target_compile_definitions(PkgConfig::TinyXml INTERFACE TIXML_USE_STL)

# Only the position-independent archive of AGG can go into a loadable module.
find_library(AGG_LIBRARY libagg_pic.a REQUIRED)
find_path(AGG_INCLUDE_DIR agg_basics.h PATH_SUFFIXES agg2 REQUIRED)
add_library(Agg STATIC IMPORTED)
set_target_properties(Agg PROPERTIES IMPORTED_LOCATION "${AGG_LIBRARY}"
                                     INTERFACE_INCLUDE_DIRECTORIES "${AGG_INCLUDE_DIR}")
