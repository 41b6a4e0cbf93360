# Read by cpack before each generator runs (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(PACKETSIM_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT PACKETSIM_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "packetsim: dpkg-shlibdeps not found, so the package's Depends would lack "
                        "the libraries; install Debian's dpkg-dev (scripts/install-deps does).")
  endif()
endif()
