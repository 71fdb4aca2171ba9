# Installing like a desktop game: `cmake --install build/default --prefix P` puts the program in
# P/bin, the packaged data in P/share/twinpath, a desktop entry, hicolor icons (drawn at build
# time by tools/twinpath-icon from the game's own tile art), an AppStream metainfo file and the
# man page. CPack turns the same tree into a .deb (scripts/package).
# The install folders (GNUInstallDirs, the documents under Debian's lower-case name) and the
# program's TWINPATH_INSTALL_DATA_DIR are set beside the program's target in CMakeLists.txt.

# "data" beside the program in the build tree, so a build finds its data as an install does.
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}/data" SYMBOLIC)

set(_pkg "${CMAKE_SOURCE_DIR}/packaging")
set(_gen "${CMAKE_BINARY_DIR}/packaging")
configure_file("${_pkg}/io.twinpath.Twinpath.metainfo.xml" "${_gen}/io.twinpath.Twinpath.metainfo.xml"
               @ONLY)
configure_file("${_pkg}/twinpath.6" "${_gen}/twinpath.6" @ONLY)
add_custom_command(
  OUTPUT "${_gen}/twinpath.6.gz"
  COMMAND gzip -9n -c "${_gen}/twinpath.6" > "${_gen}/twinpath.6.gz"
  DEPENDS "${_gen}/twinpath.6" VERBATIM)
add_custom_command(
  OUTPUT "${_gen}/changelog.gz"
  COMMAND gzip -9n -c "${_pkg}/changelog" > "${_gen}/changelog.gz"
  DEPENDS "${_pkg}/changelog" VERBATIM)

set(_icon_sizes 16 24 32 48 64 128 192 256 512)
set(_icons)
foreach(s IN LISTS _icon_sizes)
  list(APPEND _icons "${_gen}/icons/${s}x${s}/apps/twinpath.png")
endforeach()
if(TARGET twinpath-icon)
  add_custom_command(
    OUTPUT ${_icons}
    COMMAND twinpath-icon --data-dir "${CMAKE_SOURCE_DIR}/data" "${_gen}/icons" > /dev/null
    DEPENDS twinpath-icon "${CMAKE_SOURCE_DIR}/data/Images/UI/tile.png"
    COMMENT "Drawing the desktop icons" VERBATIM)
endif()
# The store listing's screenshots, drawn by the game itself (a fresh profile each, a fixed
# seed): the home page and level 1 in play. The metainfo names them as published beside the
# homepage.
set(_shots)
foreach(shot IN ITEMS "home:StartPage" "level:GamePage")
  string(REPLACE ":" ";" _parts "${shot}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _page)
  set(_profile "${_gen}/screenshots/profile-${_name}")
  add_custom_command(
    OUTPUT "${_gen}/screenshots/${_name}.png"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${_profile}"
    COMMAND $<TARGET_FILE:twinpath> --seed 1 --data-dir "${CMAKE_SOURCE_DIR}/data"
            --profile-dir "${_profile}" --goto ${_page} --frames 200
            --screenshot "${_gen}/screenshots/${_name}.png" > /dev/null
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${_profile}"
    DEPENDS twinpath
    COMMENT "Drawing the store screenshot ${_name}.png" VERBATIM)
  list(APPEND _shots "${_gen}/screenshots/${_name}.png")
endforeach()
add_custom_target(twinpath_install_files ALL
                  DEPENDS "${_gen}/twinpath.6.gz" "${_gen}/changelog.gz" ${_icons} ${_shots})

install(TARGETS twinpath RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${CMAKE_INSTALL_DATADIR}/twinpath"
        PATTERN "README.md" EXCLUDE PATTERN "LICENSES.md" EXCLUDE PATTERN "*.py" EXCLUDE)
install(FILES "${_pkg}/io.twinpath.Twinpath.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_gen}/io.twinpath.Twinpath.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${_gen}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${_gen}/twinpath.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${_gen}/changelog.gz" "${_pkg}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The .deb. Its dependencies are the runtime libraries the program links (dpkg-shlibdeps), plus
# the fonts it draws with.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "twinpath")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Twinpath developers <dev@twinpath.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-connect puzzle game")
# CPack puts the summary on the first line and indents each line of this text itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tap two tiles of the same kind: when a path of at most three straight\nsegments through empty cells joins them, both leave the board. Tiles\nshift by each level's movement rules, boosters help, and a clock grades\neach level with stars.")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji, fonts-dejavu-core")
# Texts follow the device's language (month names): the renderer draws Chinese, Japanese and
# Korean with Noto CJK when it is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The installed game runs from anywhere and its desktop files validate.
add_test(NAME Install.InstalledGameFindsItsDataAndValidates
         COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/installed_game.sh" "${CMAKE_BINARY_DIR}")
set_tests_properties(Install.InstalledGameFindsItsDataAndValidates PROPERTIES TIMEOUT 300)
