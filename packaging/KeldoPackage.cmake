# The Debian package: `cpack -G DEB` in the build folder writes
# keldo_VERSION_ARCH.deb.  Its library dependencies are read from the
# programs by dpkg-shlibdeps; what the programs need without linking it is
# named here.
set(CPACK_PACKAGE_NAME keldo)
set(CPACK_PACKAGE_VENDOR "Keldo developers")
set(CPACK_PACKAGE_CONTACT "Keldo developers <${KELDO_MAKER_MAIL}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese genealogy manager with a reign-era year converter")
set(CPACK_PACKAGE_DESCRIPTION
    "Keldo (Morva族谱) keeps Chinese family trees: persons labelled with their\n\
generation, grown from the keyboard and moved by copy, paste and drag, each\n\
with a record of birth, death, burial and life story in a database\n\
protected by a password.  Tellyr, the companion program, lists the years of\n\
the Chinese reign eras with their stem-branch names and Western years.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KELDO_MAKER_BLOG})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The books are set in Noto Serif CJK SC: without it neither the print, the
# PDF export nor keldo-book has a page to show.  The same package gives the
# windows their Chinese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# Qt's own texts in Chinese, the opener of the about boxes' links, and the
# face the windows prefer; the programs still work without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian's change log of the package (a native one: the project is its own
# upstream), compressed as Debian keeps it; its date is the release's, so
# that two builds give the same file.
configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND gzip -n -9 -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${changelog_gz}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
    VERBATIM)
add_custom_target(keldo_debian_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${KELDO_DOC_DIR})

include(CPack)
