# The Windows build, cross-compiled on Debian with MinGW-w64 (toolchain file
# cmake/mingw-w64-x86_64.cmake) against the Qt that scripts/windows-qt builds:
#   scripts/windows          builds the installer and the zip
#   scripts/windows --test   builds and runs the tests under Wine
# Included by the top-level CMakeLists.txt when the target is Windows.

# scripts/windows names the Qt in the environment; a configure without it
# keeps the Qt the build folder was configured with.
if(NOT "$ENV{ZOMERUKA_WINDOWS_QT}" STREQUAL "")
  set(ZOMERUKA_WINDOWS_QT "$ENV{ZOMERUKA_WINDOWS_QT}" CACHE PATH
    "The Windows Qt that scripts/windows-qt built (its prefix)" FORCE)
else()
  set(ZOMERUKA_WINDOWS_QT "" CACHE PATH "The Windows Qt that scripts/windows-qt built (its prefix)")
endif()
if(NOT ZOMERUKA_LOAN_ONLY)
  if(ZOMERUKA_WINDOWS_QT STREQUAL "")
    message(FATAL_ERROR "No Windows Qt is named. scripts/windows builds one and configures with it; "
      "by hand: ZOMERUKA_WINDOWS_QT=$(scripts/windows-qt) cmake --preset windows")
  elseif(NOT IS_DIRECTORY "${ZOMERUKA_WINDOWS_QT}/lib/cmake/Qt6")
    message(FATAL_ERROR "ZOMERUKA_WINDOWS_QT does not name a Windows Qt: '${ZOMERUKA_WINDOWS_QT}'. "
      "Build one with scripts/windows-qt and pass the folder it prints: "
      "ZOMERUKA_WINDOWS_QT=$(scripts/windows-qt) cmake --preset windows")
  endif()
  # Qt's packages from its prefix; its tools (moc, rcc, uic) from Debian's
  # Linux Qt, whose CMake files are in the build machine's multiarch folder.
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZOMERUKA_WINDOWS_QT})
  list(APPEND CMAKE_PREFIX_PATH ${ZOMERUKA_WINDOWS_QT})
  execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE multiarch_failed)
  if(multiarch_failed OR multiarch STREQUAL "")
    message(FATAL_ERROR "dpkg-architecture did not name this machine's multiarch folder (apt-get install dpkg-dev)")
  endif()
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${multiarch}/cmake)
endif()

# The MinGW runtime that the compiler's code and Qt's DLLs need beside them,
# where the compiler itself finds it.
set(ZOMERUKA_MINGW_RUNTIME)
set(ZOMERUKA_MINGW_DLL_DIRS)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find its runtime ${dll} (-print-file-name gave '${runtime_path}')")
  endif()
  file(REAL_PATH "${runtime_path}" runtime_path)
  list(APPEND ZOMERUKA_MINGW_RUNTIME ${runtime_path})
  get_filename_component(runtime_dir ${runtime_path} DIRECTORY)
  list(APPEND ZOMERUKA_MINGW_DLL_DIRS ${runtime_dir})
endforeach()
list(REMOVE_DUPLICATES ZOMERUKA_MINGW_DLL_DIRS)

# Debian has no GoogleTest built for Windows, but it ships GoogleTest's
# source: build it with the program.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Tests run under Wine, through a wrapper that sets up its prefix and finds
# the Qt and MinGW DLLs (tests/windows/wine-run.in), Windows paths on Wine's
# drive Z: in the order Windows searches them.
set(ZOMERUKA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_dll_dirs ${ZOMERUKA_MINGW_DLL_DIRS})
if(NOT ZOMERUKA_LOAN_ONLY)
  list(PREPEND wine_dll_dirs ${ZOMERUKA_WINDOWS_QT}/bin)
endif()
list(TRANSFORM wine_dll_dirs PREPEND "Z:")
string(JOIN ";" ZOMERUKA_WINEPATH ${wine_dll_dirs})
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
