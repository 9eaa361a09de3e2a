# The Debian package of the program (`cpack -G DEB` in the build folder, or
# the target `package`): the program, its print module, the desktop entry and
# the icon, installed under /usr. The report templates and the empty
# databases are inside the program and are laid out in each user's data folder
# at the first start. An IT helper builds once and installs the same file on
# every computer of the school with `apt install ./velmora_….deb`.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velmora")
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Velmora <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Evidenţa şcolară şi tipărirea actelor de studii")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora keeps the records of a Romanian school one school year after another and prints the official study documents on their pre-printed blanks.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The libraries the program and its module link come from dpkg-shlibdeps;
# those it opens only when they are first needed (the databases, workbooks,
# archives, downloads, passwords) and the fonts its blanks are laid out in are
# named here, by their Debian 12 names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsqlite3-0, libpq5, libfreexl1, libxlsxwriter4, libzip4, libcurl4, libsodium23, fonts-liberation, fonts-liberation2, fonts-crosextra-carlito")
include(CPack)
