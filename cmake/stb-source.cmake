# stb compiled from Debian's headers, for builds that cannot link Debian's libstb.a (built for
# Linux): the Windows and the web build.
set(TAVRIN_STB_INCLUDE_DIR /usr/include/stb)
if(NOT EXISTS ${TAVRIN_STB_INCLUDE_DIR}/stb_image.h)
  message(FATAL_ERROR "${TAVRIN_STB_INCLUDE_DIR}/stb_image.h is missing: install libstb-dev (scripts/install-deps)")
endif()
add_library(tavrin_stb STATIC ${CMAKE_SOURCE_DIR}/toolbox/stb/stb_implementation.cpp)
target_include_directories(tavrin_stb SYSTEM PUBLIC ${TAVRIN_STB_INCLUDE_DIR})
target_compile_options(tavrin_stb PRIVATE -w)
# The same name the Linux build gets from pkg-config, so the targets that use stb stay as they are.
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE tavrin_stb)
