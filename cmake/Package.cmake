# The Debian package: `cpack` in the build folder writes mobloc_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mobloc)
set(CPACK_PACKAGE_VENDOR "mobloc developers")
set(CPACK_PACKAGE_CONTACT "mobloc developers <mobloc@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "mobloc developers <mobloc@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the monster allocation scripts of a game server")
# The summary becomes the first line of the package's description; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "mobloc shows one data line of a monster allocation script at a time as a form,
lets you pick the map and the monster from the server's reference tables, shows
the map's picture (a mouse press sets the coordinates), clamps the values, and
saves the file without touching the bytes of lines you did not change.

Start it from the desktop menu: it works in ~/mobloc, created on first start as
a copy of the example folder in /usr/share/mobloc/examples.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the executable links come from dpkg-shlibdeps; what Qt loads at run time
# (the SVG icon plugin, the window system plugins) and the fonts are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
