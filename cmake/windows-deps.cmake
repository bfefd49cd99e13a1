# What the Windows build takes instead of the Linux packages: no SDL, Dear ImGui or fontconfig
# (the Windows backend uses the system's own window, menu and fonts), stb compiled from Debian's
# headers, and GoogleTest built from Debian's sources.

set(TAVRIN_STB_INCLUDE_DIR /usr/include/stb)
if(NOT EXISTS ${TAVRIN_STB_INCLUDE_DIR}/stb_image.h)
  message(FATAL_ERROR "${TAVRIN_STB_INCLUDE_DIR}/stb_image.h is missing: install libstb-dev (scripts/install-deps)")
endif()
# Debian's libstb.a is built for Linux, so the Windows build compiles the implementation itself.
add_library(tavrin_stb STATIC ${CMAKE_SOURCE_DIR}/platform/win32/stb/stb_implementation.cpp)
target_include_directories(tavrin_stb SYSTEM PUBLIC ${TAVRIN_STB_INCLUDE_DIR})
target_compile_options(tavrin_stb PRIVATE -w)
# The same name the Linux build gets from pkg-config, so the targets that use stb stay as they are.
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE tavrin_stb)

function(tavrin_windows_googletest)
  set(source /usr/src/googletest)
  if(NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "${source} is missing: install googletest (scripts/install-deps)")
  endif()
  # Its options take these values instead of declaring their own.
  set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  set(gtest_disable_pthreads ON)
  # It names its targets GTest::gtest and GTest::gtest_main, as the installed package does.
  add_subdirectory(${source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()
