# The notices of the libraries a build puts into its programs, as one text for players:
#   tavrin_notices(VARIABLE LIBRARY...)   each LIBRARY's notice from packaging/notices/LIBRARY.txt
function(tavrin_notices variable)
  set(text "Tavrin contains these libraries, each under its own licence; Tavrin's own is in LICENSE.txt.\n")
  foreach(library ${ARGN})
    set(notice_file ${CMAKE_SOURCE_DIR}/packaging/notices/${library}.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notice_file})
    file(READ ${notice_file} notice)
    string(APPEND text "\n--------------------------------------------------------------------------------\n\n${notice}")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
