# fmt (Debian's libfmt-dev), used header-only. Its headers are copied into the build tree so that
# a cross build (mingw-w64, emcc) sees them without the rest of the host's /usr/include.
set(TAVRIN_FMT_HEADERS /usr/include/fmt)
if(NOT EXISTS ${TAVRIN_FMT_HEADERS}/format.h)
  message(FATAL_ERROR "${TAVRIN_FMT_HEADERS}/format.h is missing: install libfmt-dev (scripts/install-deps)")
endif()
file(COPY ${TAVRIN_FMT_HEADERS} DESTINATION ${CMAKE_BINARY_DIR}/fmt-include)
add_library(tavrin_fmt INTERFACE)
target_include_directories(tavrin_fmt SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/fmt-include)
# No locale: the traces are the same everywhere, and a locale's number formatting (which no
# format here asks for) pulls all of the C++ library's locale code into the web build.
target_compile_definitions(tavrin_fmt INTERFACE FMT_HEADER_ONLY "FMT_STATIC_THOUSANDS_SEPARATOR=','")
