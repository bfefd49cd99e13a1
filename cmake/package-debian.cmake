# The Debian package: where Debian puts games, with a menu entry, icons, AppStream metadata and a
# manual page. The game loads its pictures from the folder it is started in, so the command in
# /usr/games is a launcher that starts the program in the pictures' folder.
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(linux_dir ${CMAKE_SOURCE_DIR}/packaging/linux)
set(TAVRIN_GAME_DATA share/games/tavrin)
set(TAVRIN_GAME_LIBRARY lib/games/tavrin)

# Manual page and change log, compressed the way Debian's tools do it (no name or time stamp).
execute_process(COMMAND date -u -R -d "${TAVRIN_RELEASE_DATE} 00:00"
                OUTPUT_VARIABLE TAVRIN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${linux_dir}/tavrin.6.in ${package_dir}/tavrin.6 @ONLY)
configure_file(${linux_dir}/tavrin-replay.6.in ${package_dir}/tavrin-replay.6 @ONLY)
configure_file(${linux_dir}/plot-trace.6.in ${package_dir}/plot-trace.6 @ONLY)
configure_file(${linux_dir}/changelog.in ${package_dir}/changelog @ONLY)
configure_file(${linux_dir}/tavrin.metainfo.xml.in ${package_dir}/${TAVRIN_APP_ID}.metainfo.xml @ONLY)
set(compressed)
foreach(file tavrin.6 tavrin-replay.6 plot-trace.6 changelog)
  add_custom_command(
    OUTPUT ${package_dir}/${file}.gz
    COMMAND gzip -9n -c ${package_dir}/${file} > ${package_dir}/${file}.gz
    DEPENDS ${package_dir}/${file}
    VERBATIM)
  list(APPEND compressed ${package_dir}/${file}.gz)
endforeach()
add_custom_target(tavrin_package_files ALL DEPENDS ${compressed})

# The game and its replay runner, linked as Debian links its programs (read-only relocations,
# resolved at start) and stripped as dh_strip strips them; each is started by its command in
# /usr/games, which gives it the pictures' folder.
foreach(program tavrin tavrin-replay)
  target_link_options(${program} PRIVATE -Wl,-z,relro -Wl,-z,now)
  install(TARGETS ${program} RUNTIME DESTINATION ${TAVRIN_GAME_LIBRARY})
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TAVRIN_GAME_LIBRARY}/${program}\" COMMAND_ERROR_IS_FATAL ANY)")
  install(PROGRAMS ${linux_dir}/${program} DESTINATION games)
  install(FILES ${package_dir}/${program}.6.gz DESTINATION share/man/man6)
endforeach()
# The trace plot beside the runner: a Python script, with matplotlib recommended (it says so
# when matplotlib is missing).
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/plot-trace DESTINATION games)
install(FILES ${package_dir}/plot-trace.6.gz DESTINATION share/man/man6)
install(DIRECTORY ${CMAKE_BINARY_DIR}/image DESTINATION ${TAVRIN_GAME_DATA})
install(FILES ${linux_dir}/tavrin.desktop DESTINATION share/applications)
install(DIRECTORY ${TAVRIN_ICON_DIR}/hicolor DESTINATION share/icons)
install(FILES ${package_dir}/${TAVRIN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${linux_dir}/copyright ${package_dir}/changelog.gz DESTINATION share/doc/tavrin)
install(FILES ${linux_dir}/lintian-overrides DESTINATION share/lintian/overrides RENAME tavrin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages, as dpkg-shlibdeps finds them from the program's needs. The Japanese font
# of the menu bar is looked up at run time (the game does not start without one), and the X core
# fonts show the message box's Japanese text (its text goes to standard error as well).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# plot-trace runs under Debian's python3 and draws with matplotlib: recommended (apt installs it
# by default), since the game and the runner do without.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-ipafont-gothic, python3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base, python3-matplotlib")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION
    "One hero on one fixed screen of 16 x 16 tiles: a ledge with a ladder, a floor
piece and a step. He runs with a short first step, jumps higher the longer the
button is held, slides, climbs the ladder and fires normal, medium and charged
shots. It is played with the keyboard or a game controller, in a window of its
own size, double size or any size.")
