# Converts the changelog fixture in DATA with KelvornChangelog.cmake (in MODULES) and compares the
# metainfo releases and the Debian changelog with the expected files beside it.
list(APPEND CMAKE_MODULE_PATH "${MODULES}")
include(KelvornChangelog)
kelvorn_read_changelog(FILE "${DATA}/CHANGELOG.md" PACKAGE kelvorn
                       MAINTAINER "A Maintainer <someone@example.org>")

set(failures "")
macro(expect_equal what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        string(APPEND failures "${what}:\n--- got\n${actual}\n--- expected\n${expected}\n")
    endif()
endmacro()

expect_equal("newest version" "${KELVORN_RELEASE_VERSION}" "1.2.0")
expect_equal("newest date" "${KELVORN_RELEASE_DATE}" "2027-03-01")
file(READ "${DATA}/releases.xml" releases)
expect_equal("metainfo releases" "${KELVORN_APPSTREAM_RELEASES}" "${releases}")
file(READ "${DATA}/changelog.debian" debian)
expect_equal("Debian changelog" "${KELVORN_DEBIAN_CHANGELOG}" "${debian}")
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
endif()
