# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC. The -posix
# compilers, because the -win32 ones have no std::thread or std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZOMERUKA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZOMERUKA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOMERUKA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOMERUKA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZOMERUKA_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZOMERUKA_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and packages come from the MinGW sysroot and from the prefixes
# named in CMAKE_PREFIX_PATH (the Windows Qt); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZOMERUKA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
