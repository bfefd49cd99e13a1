# The programs of the web build. The game becomes the page in www/, servable as it is by any
# static file server; the replay runner and the picture tool run under node with the real file
# system, from the build directory, as they do on Linux.

# Node 20's fetch cannot load the .wasm from a plain path: the node programs compile it at once
# from the file instead. Their exit status is main's.
set(TAVRIN_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
# Every program but the game runs under node: the runner, and the tools the build itself runs.
foreach(program tavrin-replay piclist tavrin-icon)
  target_link_options(${program} PRIVATE ${TAVRIN_NODE_LINK_OPTIONS})
endforeach()

set(TAVRIN_WWW ${CMAKE_BINARY_DIR}/www)
set_target_properties(tavrin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAVRIN_WWW})
# The page goes to players without its debugging information, megabytes smaller.
# Asyncify lets the message loop wait for animation frames inside main, whose stack holds the form.
target_link_options(tavrin PRIVATE -g0 -sASYNCIFY=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]")

# The page itself, and what it must know of the build: the picture files to fetch, the version.
foreach(file index.html tavrin-page.js tavrin.css)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/page/${file} ${TAVRIN_WWW}/${file} COPYONLY)
endforeach()
get_property(pictures GLOBAL PROPERTY TAVRIN_PICTURE_FILES)
set(files)
foreach(picture ${pictures})
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${picture})
  list(APPEND files "\"${relative}\"")
endforeach()
list(JOIN files ", " files)
file(CONFIGURE OUTPUT ${TAVRIN_WWW}/tavrin-build.js
  CONTENT "// Written by the build.\nconst TavrinBuild = { files: [${files}], version: '${PROJECT_VERSION}' };\n")

# The picture files beside the page, as beside the programs.
add_custom_target(tavrin_page_pictures ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/image ${TAVRIN_WWW}/image
  DEPENDS tavrin_pictures
  COMMENT "Copying the picture files beside the page"
  VERBATIM)
