# Installing the game as Debian lays out games; debian/rules builds the package from this install:
#   games/korvalis                    the launcher: changes into the data folder, runs the game
#   lib/games/korvalis/korvalis       the program (architecture-dependent, so not under share/)
#   share/games/korvalis/             the data files and the generated fonts (font1.png and
#                                     its larger sizes, font1-WxH.png)
#   share/applications, share/icons   the desktop entry and the icon drawn from the font
#   share/metainfo                    the AppStream metadata for software centres
#   share/man/man6/korvalis.6.gz      the manual page
#   share/doc/korvalis/               copyright and changelog, both from debian/ (in the package
#                                     debhelper installs the same two files over them)

set(KORVALIS_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(KORVALIS_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/debian)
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
foreach(source ${KORVALIS_PACKAGING_DIR}/korvalis.6 ${KORVALIS_DEBIAN_DIR}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${KORVALIS_PACKAGING_OUT}/${name}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${KORVALIS_PACKAGING_OUT}/${name}.gz
    DEPENDS ${source}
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
install(FILES ${KORVALIS_DEBIAN_DIR}/copyright ${KORVALIS_PACKAGING_OUT}/changelog.gz
        DESTINATION share/doc/korvalis)
