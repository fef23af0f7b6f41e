# The Debian package (cpack -G DEB, see scripts/package). Its dependencies on shared libraries are
# computed by dpkg-shlibdeps from every ELF file in it (the executable, the PHP engine process,
# which brings libphp8.2-embed, and the web plugin); the packages named here are the ones the
# program runs or reads at run time, which no linker can see.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrano)
set(CPACK_PACKAGE_VENDOR "Veltrano developers")
set(CPACK_PACKAGE_CONTACT "Veltrano developers <dev@veltrano.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://veltrano.example")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for web pages and PHP scripts")
# CPack keeps the lines as they are: Debian wants them under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Veltrano edits HTML, CSS, JavaScript and PHP files with syntax highlighting,
code templates, macros, spell checking and search and replace across many
files. Pages are previewed in a built-in browser and PHP scripts run in an
engine process of their own, or through PHP's built-in web server, so that a
failing script never takes the editor down.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# php8.2-cli is the built-in web server the preview runs; qt6-qpa-plugins holds the X11 and Wayland
# platform plugins without which no window opens.
# libphp8.2-embed is named as well: its library's SONAME (libphp.so) is a file no package ships,
# so dpkg-shlibdeps cannot trace the engine process's dependency to it. libzip4 is opened at run
# time (when an archive is first read), so no executable names it either.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "php8.2-cli, libphp8.2-embed, qt6-qpa-plugins, libzip4")
# Spell checking reads the system's Hunspell dictionaries; links and help open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us | hunspell-dictionary, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Files only a Debian package carries (its copyright, its changelog, the compressed manual page)
# are laid into the staging tree after the install, so that `cmake --install` stays plain.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
# The package's own variables reach the pre-build script through the CPack configuration.
set(CPACK_VELTRANO_DEBIAN_DIR ${CMAKE_SOURCE_DIR}/packaging/debian)
set(CPACK_VELTRANO_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_VELTRANO_MANDIR ${CMAKE_INSTALL_MANDIR})
include(CPack)
