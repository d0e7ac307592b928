# The Windows build, cross-compiled on Debian with MinGW-w64 (toolchain file
# cmake/mingw-w64-x86_64.cmake) against the Qt that scripts/windows-qt builds:
#   scripts/windows          builds the installer and the zip
#   scripts/windows --test   builds and runs the tests under Wine
# Included by the top-level CMakeLists.txt when the target is Windows.

set(ZOMERUKA_WINDOWS_QT "" CACHE PATH "The Windows Qt that scripts/windows-qt built (its prefix)")
if(NOT ZOMERUKA_LOAN_ONLY)
  if(NOT IS_DIRECTORY "${ZOMERUKA_WINDOWS_QT}/lib/cmake/Qt6")
    message(FATAL_ERROR "ZOMERUKA_WINDOWS_QT does not name a Windows Qt: '${ZOMERUKA_WINDOWS_QT}'. "
      "Build one with scripts/windows-qt and pass the folder it prints.")
  endif()
  # Qt's packages from its prefix; its tools (moc, rcc, uic) from Debian's Linux Qt.
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZOMERUKA_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${ZOMERUKA_WINDOWS_QT})
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

# The MinGW runtime that the compiler's code and Qt's DLLs need beside them.
set(ZOMERUKA_MINGW_RUNTIME
  /usr/lib/gcc/${ZOMERUKA_MINGW_TRIPLE}/12-posix/libstdc++-6.dll
  /usr/lib/gcc/${ZOMERUKA_MINGW_TRIPLE}/12-posix/libgcc_s_seh-1.dll
  /usr/${ZOMERUKA_MINGW_TRIPLE}/lib/libwinpthread-1.dll)

# Debian has no GoogleTest built for Windows, but it ships GoogleTest's
# source: build it with the program.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Tests run under Wine, through a wrapper that sets up its prefix and finds
# the Qt and MinGW DLLs (tests/windows/wine-run.in).
set(ZOMERUKA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
