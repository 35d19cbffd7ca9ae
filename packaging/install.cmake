# Installing the game as Debian lays out games, and CPack's .deb of that install:
#   games/korvalis                    the launcher: changes into the data folder, runs the game
#   lib/games/korvalis/korvalis       the program (architecture-dependent, so not under share/)
#   share/games/korvalis/             the data files and the generated fonts (font1.png and
#                                     its larger sizes, font1-WxH.png)
#   share/applications, share/icons   the desktop entry and the icon drawn from the font
#   share/metainfo                    the AppStream metadata for software centres
#   share/man/man6/korvalis.6.gz      the manual page
#   share/doc/korvalis/               copyright and changelog

set(KORVALIS_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(KORVALIS_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${KORVALIS_PACKAGING_OUT})

# --- files made at build time: the icons from font1.png, the gzipped manual page and changelog ---
add_executable(icongen ${CMAKE_SOURCE_DIR}/tools/icongen.cpp)
target_link_libraries(icongen PRIVATE PkgConfig::TCOD)
set(KORVALIS_ICON_SIZES 16 32 48 64)
set(KORVALIS_PACKAGING_OUTPUTS)
foreach(size IN LISTS KORVALIS_ICON_SIZES)
  set(icon ${KORVALIS_PACKAGING_OUT}/icons/${size}x${size}/korvalis.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVALIS_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND icongen ${KORVALIS_GAME_DIR}/font1.png ${size} ${icon}
    DEPENDS icongen ${KORVALIS_GAME_DIR}/font1.png
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND KORVALIS_PACKAGING_OUTPUTS ${icon})
endforeach()

# Debian wants both compressed at the highest level and without a time stamp (-n), so that the
# package is the same from one build to the next.
foreach(name korvalis.6 changelog)
  add_custom_command(
    OUTPUT ${KORVALIS_PACKAGING_OUT}/${name}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${KORVALIS_PACKAGING_DIR}/${name}
            ${KORVALIS_PACKAGING_OUT}/${name}.gz
    DEPENDS ${KORVALIS_PACKAGING_DIR}/${name}
    VERBATIM)
  list(APPEND KORVALIS_PACKAGING_OUTPUTS ${KORVALIS_PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${KORVALIS_PACKAGING_OUTPUTS})

# --- install rules -------------------------------------------------------------------------------
install(TARGETS korvalis RUNTIME DESTINATION lib/games/korvalis)
install(FILES ${KORVALIS_GAME_DATA_OUTPUTS} DESTINATION share/games/korvalis)
install(PROGRAMS ${KORVALIS_PACKAGING_DIR}/korvalis.sh DESTINATION games RENAME korvalis)
install(FILES ${KORVALIS_PACKAGING_DIR}/korvalis.desktop DESTINATION share/applications)
install(FILES ${KORVALIS_PACKAGING_DIR}/org.example.korvalis.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS KORVALIS_ICON_SIZES)
  install(FILES ${KORVALIS_PACKAGING_OUT}/icons/${size}x${size}/korvalis.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KORVALIS_PACKAGING_OUT}/korvalis.6.gz DESTINATION share/man/man6)
install(FILES ${KORVALIS_PACKAGING_DIR}/copyright ${KORVALIS_PACKAGING_OUT}/changelog.gz
        DESTINATION share/doc/korvalis)

# --- the .deb: korvalis_<version>_<arch>.deb in the build folder ---------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Korvalis developers <korvalis@example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds libtcod's runtime package (libtcod1, which brings SDL2) and the C and C++
# libraries. The font is generated at build time, so no font package is needed at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roguelike of treasure flights from an asteroid station")
# CPack puts the summary on the first line and indents the rest itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Korvalis is a single-player roguelike in one window of 80 by 40 cells. Between
flights you live on the asteroid station Quorvane: drink in the bar, make
buddies and pick a crew. Each flight lands on a freshly generated planet full
of vessari vaults, hidden traps and monsters; bring the treasure back to the
shuttle before the planet takes your crew.")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
