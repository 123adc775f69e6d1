# A cross build for 32-bit x86 (Debian's i386), with Debian's cross compiler i686-linux-gnu-g++ and
# qt6-base-dev:i386:
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
set(BRAESS_GNU_TYPE i686-linux-gnu)
set(BRAESS_MULTIARCH i386-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
