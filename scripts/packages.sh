# The Debian packages each command needs; sourced by ./run and ./test.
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
