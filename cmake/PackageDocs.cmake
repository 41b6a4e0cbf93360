# What Debian asks of a package besides the programs: the copyright file, the
# changelog and a manual page for each program, under /usr/share, each
# compressed with gzip -9n: -n leaves out the file's name and time, so two
# builds of one commit give the same bytes.
find_program(PACKETSIM_GZIP gzip REQUIRED)
# packetsim-batch's --help reads as a page; help2man makes it one.
find_program(PACKETSIM_HELP2MAN help2man REQUIRED)

set(docs_dir ${CMAKE_CURRENT_BINARY_DIR}/package-docs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${docs_dir}/changelog @ONLY)

# The page's date is the last commit's, as for the package's file times.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct OUTPUT_VARIABLE PACKETSIM_SOURCE_DATE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT PACKETSIM_SOURCE_DATE_EPOCH)
  set(PACKETSIM_SOURCE_DATE_EPOCH 0)
endif()

add_custom_command(
  OUTPUT ${docs_dir}/changelog.gz
  COMMAND ${PACKETSIM_GZIP} -9nkf ${docs_dir}/changelog
  DEPENDS ${docs_dir}/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${docs_dir}/packetsim-batch.1
  # UTF-8, so the fields' Russian labels reach the page as they are.
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=${PACKETSIM_SOURCE_DATE_EPOCH}
          ${PACKETSIM_HELP2MAN} --no-info --section=1 --locale=C.UTF-8
          "--name=runs the packet network model without a window, in replications and sweeps"
          --output=${docs_dir}/packetsim-batch.1 $<TARGET_FILE:packetsim-batch>
  DEPENDS packetsim-batch
  VERBATIM)
set(pages)
foreach(page packetsim-batch.1 packetsim.1 packetsim-launch.1)
  if(page STREQUAL "packetsim-batch.1")
    set(copy)
    set(page_source ${docs_dir}/${page})
  else()
    set(page_source ${PROJECT_SOURCE_DIR}/docs/man/${page})
    set(copy COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/man/${page} ${docs_dir}/${page})
  endif()
  add_custom_command(
    OUTPUT ${docs_dir}/${page}.gz
    ${copy}
    COMMAND ${PACKETSIM_GZIP} -9nkf ${docs_dir}/${page}
    DEPENDS ${page_source}
    VERBATIM)
  list(APPEND pages ${docs_dir}/${page}.gz)
endforeach()
add_custom_target(packetsim-package-docs ALL DEPENDS ${docs_dir}/changelog.gz ${pages})

install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${docs_dir}/changelog.gz DESTINATION share/doc/packetsim)
install(FILES ${pages} DESTINATION share/man/man1)
