# The window in the 64-bit Windows build needs Qt built for Windows, which scripts/build-qt-windows.sh
# makes into a cache folder outside the clone and prints; the Windows stage of scripts/test.sh and
# scripts/package.sh run it and name that folder in KELDRIN_QT_WINDOWS. Without it, keldrin.exe and
# Zorvane.dll are built alone, and configuring says so.
set(KELDRIN_QT_WINDOWS "" CACHE PATH "Qt built for Windows by scripts/build-qt-windows.sh (builds Keldrin2000.exe)")
set(KELDRIN_WINDOW OFF)
if(KELDRIN_QT_WINDOWS)
  # Only a complete build: the script writes its stamp last.
  if(NOT EXISTS ${KELDRIN_QT_WINDOWS}/keldrin-qt-complete)
    message(FATAL_ERROR "${KELDRIN_QT_WINDOWS} is no complete Qt for Windows (scripts/build-qt-windows.sh builds it)")
  endif()
  # Qt's packages under the cache folder; its tools (moc, rcc, uic, lrelease) are the host's, of the
  # same version.
  list(APPEND CMAKE_FIND_ROOT_PATH ${KELDRIN_QT_WINDOWS})
  set(Qt6_DIR ${KELDRIN_QT_WINDOWS}/lib/cmake/Qt6 CACHE PATH "Qt's package for the Windows build" FORCE)
  set(QT_HOST_PATH /usr CACHE PATH "Qt's host tools for the Windows build")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "The host Qt's CMake packages")
  set(KELDRIN_WINDOW ON)
else()
  message(STATUS "No Qt for Windows named (KELDRIN_QT_WINDOWS): Keldrin2000.exe is left out")
endif()
