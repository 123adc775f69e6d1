# Shared by the toolchain files beside it: a cross build with Debian's cross compiler for
# BRAESS_GNU_TYPE and the target's libraries from Debian's multiarch packages (qt6-base-dev:<arch>),
# installed in the build machine's own /usr. Qt's build tools (moc, rcc) are the build machine's.
#   BRAESS_GNU_TYPE          the compiler's prefix, e.g. aarch64-linux-gnu
#   BRAESS_MULTIARCH         the libraries' folder under /usr/lib, e.g. aarch64-linux-gnu
#   CMAKE_SYSTEM_PROCESSOR   the processor, as uname -m names it there
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BRAESS_GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${BRAESS_GNU_TYPE}-g++)
# find_package() and find_library() look in /usr/lib/<multiarch>, not in the build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE ${BRAESS_MULTIARCH})
# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BRAESS_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
