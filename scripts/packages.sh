# The Debian packages each command needs; sourced by ./run, ./test,
# scripts/windows-qt and scripts/windows.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev libgl-dev fonts-noto-cjk qt6-translations-l10n)
# GoogleTest, Google Benchmark; the desktop the end-to-end tests drive
# (Xvfb, a window manager, xdotool, screenshots, the clipboard) and the
# accessibility bus they read message boxes through; clang with its runtime
# libraries for the fuzzer (libclang-rt-dev follows the default clang of the
# release, as the clang package does, so no version is written here); the
# validators and the packaging tools the desktop-file, metainfo, manual-page
# and Debian-package checks use; poppler-utils reads printed PDFs back.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev
    xvfb xdotool openbox imagemagick x11-utils xclip dbus-daemon at-spi2-core python3-dbus python3-pyatspi dbus-bin
    clang libclang-rt-dev
    appstream desktop-file-utils dpkg-dev file man-db poppler-utils)
# What scripts/windows-qt needs to build Qt for Windows from Debian's source:
# the MinGW-w64 compilers with POSIX threads, Ninja, and dpkg-dev for
# `apt-get source` (and patch, and dpkg-architecture); the Linux Qt tools come
# with qt6-base-dev, Qt's Japanese texts with qt6-translations-l10n; pgrep
# (procps, not in a minimal Debian) finds a build already running.
WINDOWS_QT_PACKAGES=(g++-mingw-w64-x86-64-posix ninja-build dpkg-dev cmake qt6-base-dev
    qt6-translations-l10n procps)
# What scripts/windows needs beyond that: Wine to run the tests and the
# program, NSIS for the installer, zip, GoogleTest's source for the loan
# tests, Qt's Japanese texts and the fonts, and the desktop the end-to-end
# test drives (Xvfb, openbox, xdotool, xclip, screenshots).
WINDOWS_PACKAGES=("${WINDOWS_QT_PACKAGES[@]}" wine wine64 nsis zip googletest
    qt6-translations-l10n fonts-noto-cjk fonts-dejavu-core
    xvfb openbox xdotool xclip x11-utils imagemagick procps util-linux)
