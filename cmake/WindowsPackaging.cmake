# The Windows installer (NSIS) and zip: the program with the Qt DLLs and
# plugins it loads, Qt's Japanese texts and the MinGW runtime, all in one
# folder. The installer adds a Start-menu entry and an uninstaller.

if(NOT ZOMERUKA_LOAN_ONLY)
  set(qt ${ZOMERUKA_WINDOWS_QT})
  install(FILES
    ${qt}/bin/Qt6Core.dll ${qt}/bin/Qt6Gui.dll ${qt}/bin/Qt6Widgets.dll ${qt}/bin/Qt6PrintSupport.dll
    ${ZOMERUKA_MINGW_RUNTIME}
    DESTINATION .)
  install(FILES ${qt}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
  install(FILES ${qt}/plugins/styles/qwindowsvistastyle.dll DESTINATION plugins/styles)
  # Debian's Japanese texts for Qt's own dialogs, of the same Qt version.
  install(FILES ${qt}/translations/qtbase_ja.qm DESTINATION translations)
  # Qt finds its plugins and translations beside the program.
  file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\n")
  install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)
  # Debian's MinGW runtime carries its debugging information (libstdc++ alone
  # is 23 MB of it), and CPack strips only our own program.
  install(CODE "
    file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS dlls)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\")
    endforeach()")
endif()

set(CPACK_GENERATOR NSIS ZIP)
# The packages' name, kept apart: including CPack sets CPACK_PACKAGE_FILE_NAME
# to the source package's name for its own use.
set(ZOMERUKA_WINDOWS_PACKAGE_NAME zomeruka-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${ZOMERUKA_WINDOWS_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Zomeruka developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zomeruka)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zomeruka)
set(CPACK_NSIS_PACKAGE_NAME "ゾメルカ")
set(CPACK_NSIS_DISPLAY_NAME "ゾメルカ")
# The Start-menu entry: the program, under its own name.
set(CPACK_PACKAGE_EXECUTABLES zomeruka "ゾメルカ")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME zomeruka.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/zomeruka.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/zomeruka.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_ARCHIVE_FILE_NAME ${ZOMERUKA_WINDOWS_PACKAGE_NAME})

# CMake's installer script makes a 32-bit ANSI installer, in which the
# Japanese name would not survive, and which a 64-bit-only Windows (or Wine)
# cannot start: the same script, made a 64-bit Unicode one, from CPack's own
# copy. The script's first line, after its byte-order mark, is a comment.
set(template_file ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${template_file} template)
string(FIND "${template}" "; CPack install script" first_line)
if(first_line EQUAL -1)
  message(FATAL_ERROR "${template_file} no longer has the line '; CPack install script' before which "
    "the installer is made a 64-bit Unicode one: see where cmake/WindowsPackaging.cmake edits it.")
endif()
string(REPLACE "; CPack install script" "Target amd64-unicode\n; CPack install script" template "${template}")
file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${template}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)
