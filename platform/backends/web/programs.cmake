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

# The page starts the game itself (callMain), and starts it anew to record or watch a run; its
# check of a script to watch is the program's own.
target_sources(tavrin PRIVATE ${CMAKE_SOURCE_DIR}/program/web/watch_check.cpp)
# The page goes to players without its debugging information, megabytes smaller.
target_link_options(tavrin PRIVATE -g0 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,callMain,stackSave,stackRestore,allocateUTF8OnStack,UTF8ToString]")
# Asyncify lets the message loop wait for animation frames inside main, whose stack holds the
# form: only the functions on the way from main to that wait are made able to stop and go on
# (asyncify-only.txt), not every function an indirect call might reach, which was 40 % of the
# program.
set(asyncify_only ${CMAKE_CURRENT_LIST_DIR}/asyncify-only.txt)
target_link_options(tavrin PRIVATE -sASYNCIFY=1 "-sASYNCIFY_ONLY=@${asyncify_only}")
set_property(TARGET tavrin APPEND PROPERTY LINK_DEPENDS ${asyncify_only})

include(${CMAKE_CURRENT_LIST_DIR}/page.cmake)
