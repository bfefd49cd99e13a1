# The Windows zip: tavrin.exe with its icon and version, the replay runner, the pictures, a
# README, the licence and the libraries' notices in one folder tavrin-<version>, to unpack
# anywhere. Explorer starts a program in its own folder, which is where the game loads its
# pictures from.
enable_language(RC)
set(windows_dir ${CMAKE_SOURCE_DIR}/packaging/windows)
configure_file(${windows_dir}/tavrin.rc.in ${CMAKE_BINARY_DIR}/package/tavrin.rc @ONLY)
target_sources(tavrin PRIVATE ${CMAKE_BINARY_DIR}/package/tavrin.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/package/tavrin.rc PROPERTIES
  OBJECT_DEPENDS "${TAVRIN_ICON_DIR}/tavrin.ico;${windows_dir}/tavrin.manifest"
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR})
add_dependencies(tavrin tavrin_icons)

# The texts in the Windows way: UTF-8 with a byte order mark (older Notepads need it to see
# UTF-8) and CR LF line ends.
#   tavrin_windows_text(FILE TEXT)   writes TEXT to package/FILE
function(tavrin_windows_text file text)
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 bom)
  file(WRITE ${CMAKE_BINARY_DIR}/package/${file} "${bom}${text}")
endfunction()
file(READ ${windows_dir}/README.txt.in readme)
string(CONFIGURE "${readme}" readme @ONLY)
tavrin_windows_text(README.txt "${readme}")
# The licence, and the notices of what the programs link in: stb, fmt and the compiler's runtime.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
tavrin_windows_text(LICENSE.txt "${licence}")
include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)
tavrin_notices(notices stb fmt gcc-runtime winpthreads mingw-w64)
tavrin_windows_text(THIRD-PARTY-NOTICES.txt "${notices}")

# Everything in one folder named for the version, so that "Extract here" makes one folder and a
# newer version unpacks beside an older one.
set(windows_folder tavrin-${PROJECT_VERSION})
install(TARGETS tavrin tavrin-replay RUNTIME DESTINATION ${windows_folder})
install(DIRECTORY ${CMAKE_BINARY_DIR}/image DESTINATION ${windows_folder})
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt ${CMAKE_BINARY_DIR}/package/LICENSE.txt
              ${CMAKE_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt DESTINATION ${windows_folder})

set(CPACK_GENERATOR ZIP)
# The programs without their debugging symbols (the runner's are most of its size).
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME tavrin-${PROJECT_VERSION}-windows-x86_64)
# The zip's top holds only that folder (CPack's own top folder would be named for the zip).
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
