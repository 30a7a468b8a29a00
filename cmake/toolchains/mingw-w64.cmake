# What both MinGW-w64 toolchains share (included by x86_64-w64-mingw32.cmake and i686-w64-mingw32.cmake,
# which name the processor): Debian's cross compilers with the -posix thread model, which std::thread and
# std::mutex need, and everything linked statically, so the programs need only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(KELDRIN_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${KELDRIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELDRIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELDRIN_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KELDRIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib too, from its static library.
set(ZLIB_USE_STATIC_LIBS ON)
# GCC 12 warns falsely about copies inside std::string when it optimizes them (GCC bugs 105329 and 105651).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict -Wno-stringop-overflow")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Plugins (Qt's among them) are modules to CMake, linked by flags of their own.
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
