# Project-wide compiler settings and small helpers shared by every layer.

add_compile_options(-Wall -Wextra -Wpedantic)
# GCC 12 at -O3 warns falsely of overlapping copies inside libstdc++'s
# std::string when a literal is prepended to a temporary ("," + cell): GCC
# bug 105651, fixed in GCC 13. The warning is off for that compiler only, so
# that the optimised build packagers make passes with warnings as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(PACKETSIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  # The sanitizers' settings that every instrumented program needs, built in
  # so that a test or fuzzer started by hand behaves as under ./test.
  add_library(packetsim_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:packetsim_sanitizer_options>")
endif()

if(PACKETSIM_FUZZ)
  # Everything is instrumented for coverage; only the fuzz programs link
  # libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Each layer's headers are reachable only through an include root of its own,
# which holds just that layer's folder: a library sees its own layer and the
# layers it links, so an include that points up a layer does not compile.
# packetsim_include_root(NAME FOLDER OUT): a root holding only FOLDER, as
# "NAME/...".
function(packetsim_include_root name folder out)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  if(NOT EXISTS ${root}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Where the platforms differ, a header declares the interface and one source
# per platform implements it: NamePosix.cpp for Linux, NameWindows.cpp for
# Windows. The other platform's file is dropped from a layer's sources.
if(WIN32)
  set(PACKETSIM_OTHER_PLATFORM_SOURCES "Posix\\.cpp$")
else()
  set(PACKETSIM_OTHER_PLATFORM_SOURCES "Windows\\.cpp$")
endif()

# packetsim_library(NAME LAYER layer SOURCES... LIBS...): one static library of
# a layer, held to the layer's row of cmake/Layers.cmake; its headers are
# included as "layer/File.h".
function(packetsim_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;LIBS" ${ARGN})
  list(FILTER ARG_SOURCES EXCLUDE REGEX "${PACKETSIM_OTHER_PLATFORM_SOURCES}")
  if(NOT ARG_SOURCES OR NOT ARG_LAYER)
    message(FATAL_ERROR "packetsim_library(${name}): no sources or no layer")
  endif()
  packetsim_include_root(${ARG_LAYER} ${PROJECT_SOURCE_DIR}/${ARG_LAYER} root)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  packetsim_layer_rules(${name} ${ARG_LAYER})
endfunction()

# A private runtime directory for the tests, so that Qt finds one and stays
# quiet about it (it must belong to the user and be closed to others).
set(PACKETSIM_TEST_RUNTIME_DIR ${PROJECT_BINARY_DIR}/test-runtime)

# packetsim_test(NAME SOURCES... LIBS ...): one GoogleTest executable,
# registered with ctest case by case.
function(packetsim_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  list(FILTER ARG_SOURCES EXCLUDE REGEX "${PACKETSIM_OTHER_PLATFORM_SOURCES}")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "packetsim_test(${name}): no sources")
  endif()
  if(NOT IS_DIRECTORY ${PACKETSIM_TEST_RUNTIME_DIR})
    file(MAKE_DIRECTORY ${PACKETSIM_TEST_RUNTIME_DIR})
    file(CHMOD ${PACKETSIM_TEST_RUNTIME_DIR} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Helpers shared by the tests of every layer, as "support/File.h", through a
  # root of their own so that the tests' layer folders stay out of reach.
  packetsim_include_root(support ${PROJECT_SOURCE_DIR}/tests/support support_root)
  target_include_directories(${name} PRIVATE ${support_root})
  include(GoogleTest)
  # Table cases carry their own names; without NO_PRETTY_VALUES ctest would
  # append GoogleTest's print of the case, often a dump of its bytes.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    # One value per property: gtest_discover_tests splits a list into arguments.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "XDG_RUNTIME_DIR=set:${PACKETSIM_TEST_RUNTIME_DIR}")
endfunction()
