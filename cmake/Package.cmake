# The Debian package a teacher installs on lab machines:
#   cpack --preset release        (or: cd build/release && cpack -G DEB)
# It holds what the install() rules install, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME packetsim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulation of a store-and-forward packet network")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "An animated, discrete-time probabilistic model of a small packet network for\n"
    "students of simulation. Packets arrive at store A and travel over two pairs of\n"
    "links via store B to the output C. Every transfer takes a random time and may\n"
    "fail, and a reserve path takes over when store B fills up. The window program\n"
    "shows the run tick by tick and writes a statistical report. packetsim-batch\n"
    "runs the same model without a window, in reproducible replications, with\n"
    "text, CSV or JSON output.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKETSIM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # packetsim_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps. The window is laid out for the
# metrics of Arial and Courier New, which on Debian are the Liberation fonts
# (fontconfig's aliases); no library links them, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Qt's own dialogs (file dialogs, standard buttons) speak Russian with Qt's
# translations; without them they are English and the program works alike.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# CPack quietly leaves the libraries out of Depends when dpkg-shlibdeps is
# missing; this refuses to build such a package. It also sets the package's
# file times to the last commit's.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageGuard.cmake)

# Read by PackageGuard.cmake, which takes the package's file times from there.
set(CPACK_PACKETSIM_SOURCE_DIR ${PROJECT_SOURCE_DIR})

include(CPack)
