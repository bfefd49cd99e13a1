# What the web build (emcc, through emcmake) takes instead of the Linux packages: stb compiled from
# Debian's headers, and C++ exceptions, which the game's error handling needs and emcc leaves out
# by default.
include(${CMAKE_SOURCE_DIR}/cmake/stb-source.cmake)
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
