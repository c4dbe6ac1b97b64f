# The Debian package, made from the install rules by `cmake --build <dir>
# --target package` (scripts/package.sh). Its dependencies are worked out by
# dpkg-shlibdeps from the libraries the program links, so no Qt version is
# written here; only what the program loads at run time without linking it
# is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlen)
set(CPACK_PACKAGE_VENDOR "The Vorlen developers")
set(CPACK_PACKAGE_CONTACT "The Vorlen developers <${VORLEN_MAIL_ADDRESS}>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exact, step-by-step matrix calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorlen is a matrix calculator for people who learn and teach linear algebra.
Row operations, pivots, reduced row echelon form, determinants, inverses and
more are applied one step at a time, and every result is added to a tape of
matrices that reads like a reduction worked by hand. All arithmetic is exact:
every entry is a fraction of unlimited size in lowest terms.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system and image plugins at run time; the tape's
# "Times New Roman" is drawn with its metric twin, Liberation Serif.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
# Directories the package shares with others are not its own.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
