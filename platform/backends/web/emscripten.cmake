# What the web build (emcc, through emcmake) takes instead of the Linux packages: stb compiled from
# Debian's headers, and C++ exceptions, which the game's error handling needs and emcc leaves out
# by default.
include(${CMAKE_SOURCE_DIR}/cmake/stb-source.cmake)
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Optimised across the whole program (-O3 with link-time optimisation) in the build that is
# shipped: a third faster in the runner and smaller than -O2 alone (docs/performance.md).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-flto)
  add_link_options(-flto)
endif()
