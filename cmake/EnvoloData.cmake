# The files that lie beside the program (the help document and its pictures),
# the program's icon, and what `cmake --install` puts where.

# ---- The help document, in the program folder
set(ENVOLO_HELP_PICTURES)
foreach(p sup90 sup270 inf90 inf270)
  list(APPEND ENVOLO_HELP_PICTURES ${ENVOLO_BIN_DIR}/aide/alimentation-${p}.png)
endforeach()
# Drawn by the code that draws them in the main window.
add_executable(envolo_helppictures tools/helppictures/helppictures.cpp)
target_link_libraries(envolo_helppictures PRIVATE envolo_app)
set_target_properties(envolo_helppictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(OUTPUT ${ENVOLO_HELP_PICTURES}
  COMMAND envolo_helppictures ${ENVOLO_BIN_DIR}/aide
  DEPENDS envolo_helppictures
  COMMENT "Drawing the help document's pictures")
add_custom_command(OUTPUT ${ENVOLO_BIN_DIR}/Envolo.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/Envolo.html ${ENVOLO_BIN_DIR}/Envolo.html
  DEPENDS ${CMAKE_SOURCE_DIR}/data/Envolo.html)
add_custom_target(envolo_help ALL DEPENDS ${ENVOLO_BIN_DIR}/Envolo.html ${ENVOLO_HELP_PICTURES})

# ---- The icon: drawn once as SVG, turned into the sizes desktops ask for
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ENVOLO_ICON_SIZES 16 24 32 48 64 128 256)
set(ENVOLO_ICONS)
foreach(size ${ENVOLO_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/envolo-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/data/envolo.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/envolo.svg)
  list(APPEND ENVOLO_ICONS ${png})
endforeach()
# Built into the program for its windows' icon.
qt_add_resources(envolo envolo_icons PREFIX /icons BASE ${CMAKE_BINARY_DIR}/icons FILES ${ENVOLO_ICONS})

# ---- Installing: the program and envolo-serie in bin/, what they read in
# share/envolo/, the desktop entry and the icons where desktop menus look for
# them.
install(TARGETS envolo envolo-serie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(ENVOLO_SHARE ${CMAKE_INSTALL_DATADIR}/envolo)
install(FILES ${ENVOLO_BIN_DIR}/Envolo.html DESTINATION ${ENVOLO_SHARE})
install(FILES ${ENVOLO_HELP_PICTURES} DESTINATION ${ENVOLO_SHARE}/aide)
# The postal-code file the build makes (tools/postalcodes).
install(FILES ${ENVOLO_BIN_DIR}/CP.dat DESTINATION ${ENVOLO_SHARE})
# The desktop entry, the icon and the AppStream data share one name.
install(FILES data/${ENVOLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/envolo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${ENVOLO_APP_ID}.svg)
foreach(size ${ENVOLO_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/envolo-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ENVOLO_APP_ID}.png)
endforeach()
configure_file(data/${ENVOLO_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ENVOLO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ENVOLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# envolo-serie's manual page, compressed as Debian keeps them (no time stamp
# inside, so that two builds give the same file). French is the program's
# one language, whatever the locale, so its page is the one every locale
# finds (man1/).
set(ENVOLO_MAN_PAGE ${CMAKE_BINARY_DIR}/man/envolo-serie.1)
configure_file(data/envolo-serie.1 ${ENVOLO_MAN_PAGE} @ONLY)
add_custom_command(OUTPUT ${ENVOLO_MAN_PAGE}.gz
  COMMAND gzip -9 -n -f -k ${ENVOLO_MAN_PAGE}
  DEPENDS ${ENVOLO_MAN_PAGE})
add_custom_target(envolo_man_page ALL DEPENDS ${ENVOLO_MAN_PAGE}.gz)
install(FILES ${ENVOLO_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# ---- The program folder whole: building the program builds everything that
# lies beside it, so that a program started from the build folder (the
# README's run command) finds its postal codes, its help and envolo-serie.
add_dependencies(envolo envolo-serie envolo_help postal_code_file)
