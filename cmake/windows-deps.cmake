# What the Windows build takes instead of the Linux packages: no SDL, Dear ImGui or fontconfig
# (the Windows backend uses the system's own window, menu and fonts), stb compiled from Debian's
# headers, and GoogleTest built from Debian's sources.

include(${CMAKE_CURRENT_LIST_DIR}/stb-source.cmake)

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
