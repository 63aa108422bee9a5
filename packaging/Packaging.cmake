# Installation, desktop integration and the Debian package of the game.
# The game folder lands in <prefix>/lib/<package>/ exactly as build/game/ holds it; <prefix>/bin/<package> starts it.

set(GAME_PACKAGE pirate-tenses)
set(GAME_APP_ID io.github.piratetenses.PirateTenses)
set(GAME_MAINTAINER "Treasure of the Tenses developers <piratetenses@users.noreply.github.com>"
  CACHE STRING "Maintainer named in the Debian package")
set(GAME_INSTALL_DIR lib/${GAME_PACKAGE})
set(PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUTPUT ${CMAKE_BINARY_DIR}/packaging)

# Two builds of one commit give the same package: every date in it is the source's, never the build's.
include(${PACKAGING_SOURCE}/SourceDate.cmake)
game_source_date_epoch(${CMAKE_SOURCE_DIR} ${PACKAGING_SOURCE}/changelog)
message(STATUS "Date of the build's files: ${GAME_SOURCE_DATE_EPOCH}, from ${GAME_SOURCE_DATE_ORIGIN}")
# Every rcc of the build, the game's resources' too, runs through a wrapper that hands it that date.
if(TARGET Qt6::rcc)
  get_target_property(GAME_QT_RCC Qt6::rcc LOCATION)
  configure_file(${PACKAGING_SOURCE}/rcc-at-source-date.in ${PACKAGING_OUTPUT}/rcc @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  get_target_property(rcc_configurations Qt6::rcc IMPORTED_CONFIGURATIONS)
  foreach(configuration IN LISTS rcc_configurations)
    set_property(TARGET Qt6::rcc PROPERTY IMPORTED_LOCATION_${configuration} ${PACKAGING_OUTPUT}/rcc)
  endforeach()
  set_property(TARGET Qt6::rcc PROPERTY IMPORTED_LOCATION ${PACKAGING_OUTPUT}/rcc)
endif()

# Folders the installation makes get the usual modes, which a strict umask still narrows: see CPackPreBuild.cmake.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The game folder: the executable and the very files that the build copied beside it.
install(TARGETS Game RUNTIME DESTINATION ${GAME_INSTALL_DIR})
# The music's decoder, which the game loads from its own folder; no other program links it.
install(TARGETS game_sound LIBRARY DESTINATION ${GAME_INSTALL_DIR})
foreach(f IN LISTS SHIPPED_FILES)
  get_filename_component(sub ${f} DIRECTORY)
  install(FILES ${GAME_OUTPUT_DIR}/${f} DESTINATION ${GAME_INSTALL_DIR}/${sub})
endforeach()

# The launcher finds the game folder from its own place, so a moved prefix still works.
set(GAME_LAUNCHER_TO_GAME ../${GAME_INSTALL_DIR})
configure_file(${PACKAGING_SOURCE}/pirate-tenses.in ${PACKAGING_OUTPUT}/${GAME_PACKAGE} @ONLY)
install(PROGRAMS ${PACKAGING_OUTPUT}/${GAME_PACKAGE} DESTINATION bin)

install(FILES ${PACKAGING_SOURCE}/${GAME_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PACKAGING_SOURCE}/${GAME_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PACKAGING_SOURCE}/icons/hicolor DESTINATION share/icons)

# The copyright file lists our licence and the font's, whose full text comes from the licence file beside the font.
file(GLOB GAME_FONT_LICENSE RELATIVE ${CMAKE_SOURCE_DIR}/assets/ship ${CMAKE_SOURCE_DIR}/assets/ship/MTCORSVA.LICENSE*)
if(NOT GAME_FONT_LICENSE)
  message(WARNING "assets/ship has no MTCORSVA.LICENSE file; the package's copyright file will lack the font's licence")
  file(WRITE ${PACKAGING_OUTPUT}/font-licence-missing " The licence file of the font is missing.\n")
  set(font_licence_source ${PACKAGING_OUTPUT}/font-licence-missing)
else()
  list(GET GAME_FONT_LICENSE 0 GAME_FONT_LICENSE)
  set(font_licence_source ${CMAKE_SOURCE_DIR}/assets/ship/${GAME_FONT_LICENSE})
endif()
configure_file(${PACKAGING_SOURCE}/copyright.in ${PACKAGING_OUTPUT}/copyright.head @ONLY)
# The template ends with the font's licence paragraph; its text follows, indented, blank lines written as " .".
add_custom_command(OUTPUT ${PACKAGING_OUTPUT}/copyright
  COMMAND sh -c "cat \"$1\" > \"$3\" && LC_ALL=C sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /' \"$2\" >>\"$3\""
    sh ${PACKAGING_OUTPUT}/copyright.head ${font_licence_source} ${PACKAGING_OUTPUT}/copyright
  DEPENDS ${PACKAGING_OUTPUT}/copyright.head ${font_licence_source} VERBATIM)

# Debian wants the changelog and the manual page compressed without a time stamp (gzip -n).
foreach(pair "changelog;changelog.Debian.gz" "pirate-tenses.6;${GAME_PACKAGE}.6.gz")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${PACKAGING_OUTPUT}/${to}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${PACKAGING_SOURCE}/${from} ${PACKAGING_OUTPUT}/${to}
    DEPENDS ${PACKAGING_SOURCE}/${from} VERBATIM)
endforeach()
add_custom_target(packaging_files ALL DEPENDS
  ${PACKAGING_OUTPUT}/copyright ${PACKAGING_OUTPUT}/changelog.Debian.gz ${PACKAGING_OUTPUT}/${GAME_PACKAGE}.6.gz)
install(FILES ${PACKAGING_OUTPUT}/copyright ${PACKAGING_OUTPUT}/changelog.Debian.gz
  DESTINATION share/doc/${GAME_PACKAGE})
install(FILES ${PACKAGING_OUTPUT}/${GAME_PACKAGE}.6.gz DESTINATION share/man/man6)

# The Debian package: cmake --build <build> --target package (or cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${GAME_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Treasure of the Tenses developers")
set(CPACK_PACKAGE_CONTACT ${GAME_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pirate treasure hunt that quizzes English verb tenses")
set(CPACK_PACKAGE_DESCRIPTION
  "Treasure of the Tenses is a small game for learners of English: a
multiple-choice quiz on verb tenses dressed as a pirate treasure hunt.
A ship's captain tells his story, the player chooses one of three roads
across an island (3, 5 or 7 steps) and clicks its marked spots one after
another; at each spot a pirate walks there and a gap-fill exercise offers
four options. Wrong answers cost lives. Answer every step and the treasure
is yours.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Debian keeps section games for programs in /usr/games; this one is a learning program started from /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/piratetenses/pirate-tenses")
# The linked libraries come from dpkg-shlibdeps. Named here: what Qt loads as plugins at run time (the window system
# plugins, X11's and Wayland's, so that a Wayland session without XWayland still shows the game), and zlib, which
# the PNG decoding uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, zlib1g")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "__pycache__")
# What cpack would take from the clock and the umask: the members' dates, the staging folders' and ar headers' modes.
set(CPACK_GAME_SOURCE_DATE_EPOCH ${GAME_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PACKAGING_SOURCE}/CPackProjectConfig.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PACKAGING_SOURCE}/CPackPreBuild.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PACKAGING_SOURCE}/CPackPostBuild.cmake)
include(CPack)

# The package test builds the package, checks its contents and runs the installed launcher.
if(GAME_TESTS AND NOT GAME_SANITIZE)
  find_program(GAME_DPKG_DEB dpkg-deb)
  find_program(GAME_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(GAME_DPKG_DEB AND GAME_DPKG_SHLIBDEPS)
    add_test(NAME package_test
      COMMAND ${GAME_TEST_RUNNER} ${CMAKE_SOURCE_DIR}/tests/packaging/check_package.sh
        ${CMAKE_BINARY_DIR} ${GAME_PACKAGE} ${GAME_APP_ID} ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
    # cpack first brings the build up to date, which must not relink a test program while it runs.
    set_tests_properties(package_test PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
    # Two clones of HEAD, built one after the other in two folders, must give the same .deb byte for byte.
    if(GIT_EXECUTABLE)
      add_test(NAME package_reproducible_test
        COMMAND ${GAME_TEST_RUNNER} ${CMAKE_SOURCE_DIR}/tests/packaging/check_reproducible.sh
          ${CMAKE_SOURCE_DIR} ${GAME_PACKAGE} ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
      # Two whole builds that use every processor; a tree that is no git checkout has no HEAD to clone (77).
      set_tests_properties(package_reproducible_test PROPERTIES TIMEOUT 3600 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
    endif()
  endif()
endif()
