# Installation into a GNU-style prefix (`cmake --install`), and the Debian package CPack makes of
# it (scripts/package.sh). The desktop files are named after the application's id
# (KALENDO_APP_ID), which ties the desktop entry, the AppStream metainfo and the icon together.
set(_kalendo_data ${CMAKE_SOURCE_DIR}/data)
# Installing and packaging take the two programs as built; they do not build the whole tree (the
# tests and benchmarks) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# A build tree runs like an installation: the read-only files sit beside the executable.
configure_file(${_kalendo_data}/whatsnew.txt ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/whatsnew.txt COPYONLY)

# Everything of ours is linked in statically and the rest are system libraries: the installed
# programs need no search path of their own (Qt's default, $ORIGIN/../lib, would be a stray one).
set_target_properties(kalendo kalendo-cli PROPERTIES INSTALL_RPATH "")
install(TARGETS kalendo kalendo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_kalendo_data}/whatsnew.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/${KALENDO_DATA_SUBDIR})

install(FILES ${_kalendo_data}/desktop/${KALENDO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_kalendo_data}/desktop/${KALENDO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_kalendo_data}/icons/${KALENDO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${_kalendo_data}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")

install(FILES ${_kalendo_data}/man/kalendo.1 ${_kalendo_data}/man/kalendo-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion loads a command's completion on first use from this folder, by the command's name.
install(FILES ${_kalendo_data}/completion/kalendo-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# zsh searches site-functions under its own prefix and /usr/local; Debian's zsh keeps the completions
# of packages in vendor-completions.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(_kalendo_zsh_dir ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(_kalendo_zsh_dir ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
install(FILES ${_kalendo_data}/completion/_kalendo-cli DESTINATION ${_kalendo_zsh_dir})

# --- The Debian package -------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME kalendo)
set(CPACK_PACKAGE_VENDOR VorariDeris)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "date and time calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalendo Pro works out everything about a date or a stretch of time at once: weekdays, week
numbers, day counts, Julian Day, Julian, Hebrew, Muslim and Roman dates, Easter and holidays,
time zone conversions and durations. kalendo-cli gives the same figures to scripts and
terminals, as text or JSON.")
set(CPACK_PACKAGE_CONTACT "Kalendo Pro maintainers <kalendo@vorarideris.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The time zones come from the system's database.
set(CPACK_DEBIAN_PACKAGE_DEPENDS tzdata)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)
