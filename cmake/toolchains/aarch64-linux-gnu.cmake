# A cross build for 64-bit ARM (Debian's arm64), with Debian's cross compiler aarch64-linux-gnu-g++ and
# qt6-base-dev:arm64:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(BRAESS_GNU_TYPE aarch64-linux-gnu)
set(BRAESS_MULTIARCH aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
