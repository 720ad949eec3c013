# The Debian package, made by CPack from a built tree: `cpack -G DEB` in it (or the workflow
# `cmake --workflow --preset package`) writes kelvorn_VERSION_ARCH.deb. It holds the install
# components "game" (menu entry, icons, metainfo, README and changelog) and "debian": the game in
# usr/games, where Debian puts games, its manual page compressed, and under usr/share/doc/kelvorn
# the Debian copyright file, made from LICENSE, and changelog.gz, made from CHANGELOG.md. It
# depends on the shared libraries the game links (dpkg-shlibdeps) and the fonts it draws with.

# The Debian copyright file in the machine-readable format, the licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the licence text")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian)
file(WRITE ${debian_dir}/copyright.new
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Kelvorn\n"
     "\n"
     "Files: *\n"
     "Copyright: ${holder}\n"
     "License: Expat\n"
     " ${terms}\n")
file(COPY_FILE ${debian_dir}/copyright.new ${debian_dir}/copyright ONLY_IF_DIFFERENT)
file(WRITE ${debian_dir}/changelog.new "${KELVORN_DEBIAN_CHANGELOG}")
file(COPY_FILE ${debian_dir}/changelog.new ${debian_dir}/changelog ONLY_IF_DIFFERENT)

# Compressed as Debian wants it: best compression, no file name or time stamp inside.
add_custom_command(
    OUTPUT ${debian_dir}/changelog.gz
    COMMAND gzip -9 -n -k -f ${debian_dir}/changelog
    DEPENDS ${debian_dir}/changelog
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
add_custom_target(kelvorn_debian_changelog ALL DEPENDS ${debian_dir}/changelog.gz)

install(TARGETS kelvorn RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/share/man/man6/kelvorn.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the Kelvorn authors")
set(CPACK_PACKAGE_CONTACT "${KELVORN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${KELVORN_SUMMARY}")
# Lines of at most 80 columns: the package's description as apt and dpkg show it.
set(CPACK_PACKAGE_DESCRIPTION [[
Kelvorn is a single-player real-time strategy game. You command a colony
of ants: drag from one of your anthills to another and half its warriors
march out along the trails, or fly from air bases, to strike a rival hill
or reinforce your own. Two computer opponents play against you.

Money earned in a level buys four abilities: a catapult, a population boom,
a bird bomber and reinforcements. Experience from won levels buys nine
permanent upgrades. The 25-level campaign teaches itself through nine
tutorials.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# One package of the components a Debian system wants (not the plain install's bin/ and LICENSE).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The display face of titles and counts; without it the game writes them in DejaVu.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-league-spartan)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
include(CPack)
