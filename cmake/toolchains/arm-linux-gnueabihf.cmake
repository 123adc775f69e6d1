# A cross build for 32-bit ARM with hardware floating point (Debian's armhf), with Debian's cross compiler arm-linux-gnueabihf-g++ and
# qt6-base-dev:armhf:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(BRAESS_GNU_TYPE arm-linux-gnueabihf)
set(BRAESS_MULTIARCH arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
