# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and std::mutex need). Used for Qt itself as well as
# for the program, so the two agree on compiler and runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PACKETSIM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PACKETSIM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PACKETSIM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PACKETSIM_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${PACKETSIM_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${PACKETSIM_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers and libraries come from the MinGW sysroot and the prefixes given in
# CMAKE_FIND_ROOT_PATH (the cross-built Qt), never from the Linux host; tools
# such as moc run on the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PACKETSIM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
