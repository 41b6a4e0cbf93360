# The toolchain of the `windows` preset: packetsim.exe and packetsim-batch.exe
# cross-built with MinGW-w64 against the Qt for Windows that scripts/windows
# builds into its cache (PACKETSIM_WINDOWS_CACHE, by default
# ~/.cache/packetsim-windows), with the host's moc, uic and rcc. Tests run
# under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

if(DEFINED ENV{PACKETSIM_WINDOWS_CACHE})
  set(PACKETSIM_WINDOWS_CACHE $ENV{PACKETSIM_WINDOWS_CACHE})
else()
  set(PACKETSIM_WINDOWS_CACHE $ENV{HOME}/.cache/packetsim-windows)
endif()
set(PACKETSIM_WINDOWS_QT ${PACKETSIM_WINDOWS_CACHE}/qt-6.4.2-mingw64)
if(NOT EXISTS ${PACKETSIM_WINDOWS_QT}/lib/cmake/Qt6/Qt6Config.cmake)
  message(FATAL_ERROR "No Qt for Windows in ${PACKETSIM_WINDOWS_QT}: run scripts/windows")
endif()

# Qt, and GoogleTest built for Windows by scripts/windows beside it.
list(APPEND CMAKE_FIND_ROOT_PATH ${PACKETSIM_WINDOWS_QT} ${PACKETSIM_WINDOWS_CACHE}/googletest)
list(APPEND CMAKE_PREFIX_PATH ${PACKETSIM_WINDOWS_QT} ${PACKETSIM_WINDOWS_CACHE}/googletest)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE host_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "The host Qt, whose tools the build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_multiarch}/cmake CACHE PATH "The host Qt's CMake packages")

# Boost's headers are the same for every target: a folder holding only them,
# so that the host's other headers stay out of the Windows build.
set(PACKETSIM_BOOST_HEADERS ${PACKETSIM_WINDOWS_CACHE}/boost-headers)
if(NOT EXISTS ${PACKETSIM_BOOST_HEADERS}/boost)
  file(MAKE_DIRECTORY ${PACKETSIM_BOOST_HEADERS})
  file(CREATE_LINK /usr/include/boost ${PACKETSIM_BOOST_HEADERS}/boost SYMBOLIC)
endif()
set(Boost_INCLUDE_DIR ${PACKETSIM_BOOST_HEADERS} CACHE PATH "Boost's headers")
set(Boost_NO_BOOST_CMAKE ON CACHE BOOL "")

# Tests (and GoogleTest's listing of them) run under Wine, finding Qt's DLLs
# and the MinGW runtime through WINEPATH.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run;${PACKETSIM_WINDOWS_QT})
