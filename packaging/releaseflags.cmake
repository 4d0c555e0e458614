# Compiler and linker flags of the packaged release build: optimised for size and start-up,
# link-time optimised, hardened like Debian's own packages, with debug information that CPack
# moves into the separate -dbgsym package. Included before any target is defined.
include(CheckIPOSupported)
include(CheckPIESupported)

if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "VELMORAN_RELEASE_PACKAGE needs CMAKE_BUILD_TYPE=Release")
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g -DNDEBUG")

# One program made of static libraries: link-time optimisation lets the linker drop and inline
# across them, which makes the binary smaller and its start faster.
check_ipo_supported(RESULT ipo_supported OUTPUT ipo_message LANGUAGES CXX)
if(ipo_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
else()
    message(WARNING "Link-time optimisation not available: ${ipo_message}")
endif()

# A system package finds its libraries in the system's folders only: no $ORIGIN search path.
set(CMAKE_INSTALL_RPATH "")

# A position-independent executable, compiled as position-independent code. Qt is built with
# reduced relocations (it binds its own symbols directly), so code that uses it must be -fPIC: with
# -fPIE the compiler may place copies of Qt's data, such as the static meta-objects, in the
# executable (copy relocations), and Qt's signals then see two different objects. CMake's PIE
# options are -fPIE for compiling and "-fPIE -pie" for linking; with link-time optimisation the
# link's -fPIE also wins over the objects' -fPIC when the code is finally generated. So executables
# are compiled and code-generated with -fPIC and only linked with -pie.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_COMPILE_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
set(CMAKE_CXX_LINK_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC} -pie)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                    -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now LINKER:--as-needed)
# GCC 12 reports a size that QHash never requests as too large once it sees across units at
# link time; the warning is about Qt's inline code, not this program's.
add_link_options(-Wno-alloc-size-larger-than)
