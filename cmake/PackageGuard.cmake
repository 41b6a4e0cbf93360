# Read by cpack before each generator runs (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(PACKETSIM_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT PACKETSIM_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "packetsim: dpkg-shlibdeps not found, so the package's Depends would lack "
                        "the libraries; install Debian's dpkg-dev (scripts/install-deps does).")
  endif()
endif()

# CPack gives the package's files and members the time of the build unless
# SOURCE_DATE_EPOCH is set, so two packages of one commit would differ; the
# last commit's time makes the package's bytes depend on the commit alone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_PACKETSIM_SOURCE_DIR} log -1 --format=%ct OUTPUT_VARIABLE epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  else()
    message(WARNING "packetsim: ${CPACK_PACKETSIM_SOURCE_DIR} is no git work tree, so the package's files "
                    "take the time of the build; set SOURCE_DATE_EPOCH for a package that does not.")
  endif()
endif()
