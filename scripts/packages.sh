# The Debian packages each command needs; sourced by ./run and ./test.
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev libgl-dev fonts-noto-cjk)
TEST_PACKAGES=(poppler-utils libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool openbox imagemagick x11-utils xclip clang libclang-rt-14-dev)
