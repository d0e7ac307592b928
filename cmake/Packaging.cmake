# How the program presents itself once installed: its desktop id, and the
# package that CPack makes from the install rules:
#   cmake --build build --target package    (leaves build/zomeruka_<version>_<arch>.deb)
# or, in the Windows build (scripts/windows), an installer and a zip:
#   build-windows/zomeruka-<version>-win64.exe and .zip

# The reverse-domain id of the AppStream metainfo, a neutral name for which no
# host is claimed. The desktop file has the same name, and the program reports
# it to the desktop (app/main.cpp), so that its window, its launcher and its
# software-centre entry are known as one application.
set(ZOMERUKA_DESKTOP_ID jp.zomeruka.Zomeruka)

set(ZOMERUKA_MAINTAINER "Zomeruka developers <zomeruka@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME zomeruka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZOMERUKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loan repayment calculator with a Japanese interface")
# CPack indents each line of the long description; lines are kept short, as
# Debian's package tools show them unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "ゾメルカ (Zomeruka) turns a loan into a month-by-month repayment table."
  "Principal, annual interest rate, monthly repayment and two yearly bonus"
  "repayments go in; the balance, the month's interest, the interest paid so"
  "far and the payment come out, and every repayment year is closed in"
  "Japanese myriad notation (万, 億, 兆, 京)."
  "The window is in Japanese. It writes a file only when the user saves a"
  "CSV file or a PDF, and prints only when asked; it reads no files and"
  "keeps no settings.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  include(cmake/WindowsPackaging.cmake)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries and the C++ runtime, as dpkg-shlibdeps finds them in the
# binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without these the program still runs, but with Qt's own texts in English and,
# on a desktop without a Japanese font, with boxes for every kanji and kana.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk | fonts-japanese-gothic")

include(CPack)
