# What `cmake --install` puts where (GNUInstallDirs), and the files made for it at build time:
#
#   bin/kelvorn                                          the game
#   share/applications/org.kelvorn.Kelvorn.desktop       its menu entry
#   share/icons/hicolor/NxN/apps/org.kelvorn.Kelvorn.png its icon, 16 to 512 px, and
#   share/icons/hicolor/scalable/apps/...svg             as vector graphics (desktop build only)
#   share/metainfo/org.kelvorn.Kelvorn.metainfo.xml      its AppStream description
#   share/man/man6/kelvorn.6                             its manual page
#   share/doc/kelvorn/                                   README.md, CHANGELOG.md, LICENSE
#
# The icons are drawn by the game's own painters (tools/export_icons.cpp), the manual page is made
# from `kelvorn --help` (KelvornManPage.cmake), the metainfo's releases from CHANGELOG.md. The
# installed game needs nothing from the source or build tree: its art and sound are made in code
# and its fonts come from fontconfig (DejaVu).
#
# Install components: "game" holds what every installation has; "plain" the game in bin/, the
# manual page and the licence as they are; "debian" (left out of plain installs) the same in the
# places and forms Debian wants, for the Debian package (KelvornPackage.cmake).
include(GNUInstallDirs)
include(KelvornChangelog)

set(KELVORN_APP_ID org.kelvorn.Kelvorn)
set(KELVORN_SUMMARY "Real-time strategy game of ant colonies")
set(KELVORN_MAINTAINER "Kelvorn authors <kelvorn@example.org>" CACHE STRING
    "Maintainer of the Debian package and author of its changelog entries (\"Name <mail>\")")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE)
kelvorn_read_changelog(FILE ${PROJECT_SOURCE_DIR}/CHANGELOG.md PACKAGE ${PROJECT_NAME}
                       MAINTAINER "${KELVORN_MAINTAINER}")
# One version everywhere: the build, --version, the package and the metainfo all take
# PROJECT_VERSION, and the changelog's newest release must be that version.
if(NOT KELVORN_RELEASE_VERSION VERSION_EQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md's newest release is ${KELVORN_RELEASE_VERSION}, but the "
                        "project's version is ${PROJECT_VERSION}: add a release heading for it")
endif()

set(share ${CMAKE_CURRENT_BINARY_DIR}/share)
configure_file(packaging/${KELVORN_APP_ID}.desktop.in
               ${share}/applications/${KELVORN_APP_ID}.desktop @ONLY)
configure_file(packaging/${KELVORN_APP_ID}.metainfo.xml.in
               ${share}/metainfo/${KELVORN_APP_ID}.metainfo.xml @ONLY)

add_custom_command(
    OUTPUT ${share}/man/man6/kelvorn.6
    COMMAND ${CMAKE_COMMAND} -DKELVORN=$<TARGET_FILE:kelvorn>
            -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/kelvorn.6.in
            -DOUTPUT=${share}/man/man6/kelvorn.6 -DVERSION=${PROJECT_VERSION}
            -DDATE=${KELVORN_RELEASE_DATE} -P ${PROJECT_SOURCE_DIR}/cmake/KelvornManPage.cmake
    DEPENDS kelvorn ${PROJECT_SOURCE_DIR}/packaging/kelvorn.6.in
            ${PROJECT_SOURCE_DIR}/cmake/KelvornManPage.cmake
    COMMENT "Writing the manual page from kelvorn --help"
    VERBATIM)
# Compressed as Debian wants it (best compression, no name or time stamp inside), for the package.
add_custom_command(
    OUTPUT ${share}/man/man6/kelvorn.6.gz
    COMMAND gzip -9 -n -k -f ${share}/man/man6/kelvorn.6
    DEPENDS ${share}/man/man6/kelvorn.6
    VERBATIM)
set(KELVORN_DATA_FILES ${share}/man/man6/kelvorn.6 ${share}/man/man6/kelvorn.6.gz)

if(KELVORN_DESKTOP)
    add_executable(kelvorn_export_icons tools/export_icons.cpp)
    target_link_libraries(kelvorn_export_icons PRIVATE kelvorn_paint kelvorn_warnings)
    set(icon_sizes 16 32 48 64 128 256 512)
    set(icons "")
    foreach(size IN LISTS icon_sizes)
        list(APPEND icons ${share}/icons/hicolor/${size}x${size}/apps/${KELVORN_APP_ID}.png)
    endforeach()
    list(APPEND icons ${share}/icons/hicolor/scalable/apps/${KELVORN_APP_ID}.svg)
    add_custom_command(
        OUTPUT ${icons}
        COMMAND kelvorn_export_icons ${share}/icons
        DEPENDS kelvorn_export_icons
        COMMENT "Drawing the game's icons"
        VERBATIM)
    list(APPEND KELVORN_DATA_FILES ${icons})
endif()
add_custom_target(kelvorn_data ALL DEPENDS ${KELVORN_DATA_FILES})

install(TARGETS kelvorn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT plain)
install(FILES ${share}/applications/${KELVORN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${share}/metainfo/${KELVORN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${share}/man/man6/kelvorn.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT plain)
if(KELVORN_DESKTOP)
    install(DIRECTORY ${share}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
            COMPONENT game)
endif()
install(FILES README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT plain)
