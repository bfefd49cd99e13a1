# What players install: `cmake --build BUILD --target package` makes the Debian package in the
# Linux build folder and the zip in the Windows build folder. The web build has no package.
if(NOT WIN32 AND NOT CMAKE_SYSTEM_NAME STREQUAL Linux)
  return()
endif()
set(TAVRIN_MAINTAINER "Tavrin developers <tavrin@example.org>" CACHE STRING
    "Who the packages name as their maintainer")
# The AppStream id wants a reverse domain name; the project has none of its own yet.
set(TAVRIN_APP_ID io.github.tavrin.tavrin CACHE STRING "The game's AppStream component id")

set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VENDOR "Tavrin developers")
set(CPACK_PACKAGE_CONTACT ${TAVRIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small side-view action game")
# Only what the install rules below name; the build's other targets are not for players.
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/package-windows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/package-debian.cmake)
endif()
include(CPack)
