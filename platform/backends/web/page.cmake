# The page in www/: its own files, the picture files, the icons and the preview, and the service
# worker that keeps them all for a visit without the network.
set(TAVRIN_WWW ${CMAKE_BINARY_DIR}/www)
set(page ${CMAKE_CURRENT_LIST_DIR}/page)
set_target_properties(tavrin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAVRIN_WWW})

# Every file the page needs, relative to www/; the service worker keeps these.
set(served tavrin.js tavrin.wasm tavrin-build.js)
set(outputs)

set(page_files tavrin.css tavrin.webmanifest tavrin-ja.webmanifest)
foreach(file ${page_files})
  configure_file(${page}/${file} ${TAVRIN_WWW}/${file} COPYONLY)
  list(APPEND served ${file})
endforeach()
# The page's own scripts, in the order they run, served as one file, page.js: one request where
# each was one, and the first picture sooner (docs/performance.md).
set(page_scripts settings.js strings.js text.js files.js fit.js touch.js sound.js tavrin-page.js keys.js runs.js
    page-settings.js game-choice.js game-settings.js pause-button.js boot.js)
set(bundle "")
foreach(script ${page_scripts})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page}/${script})
  file(READ ${page}/${script} text)
  string(APPEND bundle "// page/${script}\n${text}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/page.js "${bundle}")
configure_file(${CMAKE_BINARY_DIR}/page.js ${TAVRIN_WWW}/page.js COPYONLY)
list(APPEND served page.js)
# What recordings and traces are, for the page's developers' section.
configure_file(${CMAKE_SOURCE_DIR}/docs/recording.md ${TAVRIN_WWW}/recording.txt COPYONLY)
list(APPEND served recording.txt)

# The licence, and the notices of the libraries in the page's program: stb, fmt and Emscripten's
# runtime.
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${TAVRIN_WWW}/LICENSE.txt COPYONLY)
include(${CMAKE_SOURCE_DIR}/cmake/notices.cmake)
tavrin_notices(notices stb fmt emscripten)
file(CONFIGURE OUTPUT ${TAVRIN_WWW}/THIRD-PARTY-NOTICES.txt CONTENT "${notices}" @ONLY)
list(APPEND served LICENSE.txt THIRD-PARTY-NOTICES.txt)

set(TAVRIN_WEB_ADDRESS "" CACHE STRING
    "Where the web page is served from (https://host/folder/), for the preview a shared link shows")
set(TAVRIN_SOURCE_ADDRESS "" CACHE STRING "Where the game's source can be had (https://...), for the page's footer")
add_custom_command(OUTPUT ${TAVRIN_WWW}/index.html
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${page}/index.html -DOUTPUT=${TAVRIN_WWW}/index.html
          -DADDRESS=${TAVRIN_WEB_ADDRESS} -DSOURCE=${TAVRIN_SOURCE_ADDRESS} -P ${CMAKE_CURRENT_LIST_DIR}/page_index.cmake
  DEPENDS ${page}/index.html ${CMAKE_CURRENT_LIST_DIR}/page_index.cmake
  COMMENT "Writing the page's index.html"
  VERBATIM)
list(APPEND outputs ${TAVRIN_WWW}/index.html)
list(APPEND served index.html)

# What the page must know of the build: the picture files to fetch, the version.
get_property(pictures GLOBAL PROPERTY TAVRIN_PICTURE_FILES)
set(quoted)
foreach(picture ${pictures})
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${picture})
  list(APPEND quoted "\"${relative}\"")
  list(APPEND served ${relative})
  add_custom_command(OUTPUT ${TAVRIN_WWW}/${relative}
    COMMAND ${CMAKE_COMMAND} -E copy ${picture} ${TAVRIN_WWW}/${relative}
    DEPENDS ${picture} tavrin_pictures
    VERBATIM)
  list(APPEND outputs ${TAVRIN_WWW}/${relative})
endforeach()
list(JOIN quoted ", " quoted)
# The largest file the program reads (platform/whole_file.h), for the page to ask for the picture
# files at once, before the program is there to say it (the page test holds the two equal).
set(whole_file ${CMAKE_SOURCE_DIR}/platform/whole_file.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${whole_file})
file(STRINGS ${whole_file} limit_line REGEX "MaxWholeFileSize = ")
if(NOT limit_line MATCHES "std::uint64_t{([0-9]+)} << ([0-9]+)")
  message(FATAL_ERROR "${whole_file}: MaxWholeFileSize is no longer written as page.cmake reads it")
endif()
math(EXPR file_limit "${CMAKE_MATCH_1} << ${CMAKE_MATCH_2}")
file(CONFIGURE OUTPUT ${TAVRIN_WWW}/tavrin-build.js
  CONTENT "// Written by the build.\nconst TavrinBuild = { files: [${quoted}], fileLimit: ${file_limit}, version: '${PROJECT_VERSION}' };\n")

# The icons tools/icon draws: the .ico as the favicon, the PNGs for tabs, phones' home screens
# and the manifest.
add_custom_command(OUTPUT ${TAVRIN_WWW}/favicon.ico
  COMMAND ${CMAKE_COMMAND} -E copy ${TAVRIN_ICON_DIR}/tavrin.ico ${TAVRIN_WWW}/favicon.ico
  DEPENDS ${TAVRIN_ICON_DIR}/tavrin.ico tavrin_icons
  VERBATIM)
list(APPEND outputs ${TAVRIN_WWW}/favicon.ico)
list(APPEND served favicon.ico)
foreach(size 16 32 48 64 128 256)
  set(icon icons/tavrin-${size}.png)
  set(drawn ${TAVRIN_ICON_DIR}/hicolor/${size}x${size}/apps/tavrin.png)
  add_custom_command(OUTPUT ${TAVRIN_WWW}/${icon}
    COMMAND ${CMAKE_COMMAND} -E copy ${drawn} ${TAVRIN_WWW}/${icon}
    DEPENDS ${drawn} tavrin_icons
    VERBATIM)
  list(APPEND outputs ${TAVRIN_WWW}/${icon})
  list(APPEND served ${icon})
endforeach()

# The preview a shared link shows: the runner draws the scene at double size, the last frame of a
# short run (the hero jumps on to a block and fires).
set(preview_frames 113)
# The runner numbers its frames in five digits.
string(LENGTH ${preview_frames} digits)
math(EXPR zeros "5 - ${digits}")
string(REPEAT 0 ${zeros} padding)
set(preview_last frame-${padding}${preview_frames}.png)
set(preview_folder ${CMAKE_BINARY_DIR}/preview-frames)
add_custom_command(OUTPUT ${TAVRIN_WWW}/preview.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${preview_folder}
  COMMAND tavrin-replay --data ${CMAKE_BINARY_DIR} --client 512x448 --frames ${preview_frames}
          --trace ${CMAKE_BINARY_DIR}/preview-trace.jsonl --png ${preview_folder} ${page}/preview-script.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${preview_folder}/${preview_last} ${TAVRIN_WWW}/preview.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${preview_folder}
  DEPENDS tavrin-replay ${page}/preview-script.txt ${pictures} tavrin_pictures
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Drawing the page's preview with the runner"
  VERBATIM)
list(APPEND outputs ${TAVRIN_WWW}/preview.png)
list(APPEND served preview.png)

# The service worker's cache is named after the version and a digest of every served file, so a
# new build's files replace the old ones. The program's own two files come from linking tavrin, which
# is a dependency itself: ninja knows no rule that makes the .wasm, so it is no file dependency.
set(made_here ${served})
list(REMOVE_ITEM made_here tavrin.js tavrin.wasm)
list(TRANSFORM made_here PREPEND ${TAVRIN_WWW}/ OUTPUT_VARIABLE served_paths)
list(JOIN served "|" served_list)
add_custom_command(OUTPUT ${TAVRIN_WWW}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DWWW=${TAVRIN_WWW} -DTEMPLATE=${page}/service-worker.js -DVERSION=${PROJECT_VERSION}
          -DFILES=${served_list} -P ${CMAKE_CURRENT_LIST_DIR}/service_worker.cmake
  DEPENDS ${served_paths} tavrin ${page}/service-worker.js ${CMAKE_CURRENT_LIST_DIR}/service_worker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
list(APPEND outputs ${TAVRIN_WWW}/service-worker.js)

add_custom_target(tavrin_page ALL DEPENDS ${outputs})
