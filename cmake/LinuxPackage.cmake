# The Linux desktop build: what it installs, its Debian package and the benchmarks (included by the
# top-level CMakeLists.txt; the Windows build has none of them).
# What a Linux desktop needs: the two programs, the patcher library in a private folder (found through
# the programs' RPATH), the menu entry, the icon in several sizes, the AppStream metainfo, the manual
# pages and the bash completion.
set(KELDRIN_PRIVATE_LIBDIR lib/keldrin2000)
install(TARGETS Keldrin2000 keldrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Zorvane LIBRARY DESTINATION ${KELDRIN_PRIVATE_LIBDIR} NAMELINK_SKIP)
install(FILES ${PROJECT_SOURCE_DIR}/resources/keldrin2000.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/keldrin2000.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
foreach(size 16 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/hicolor/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME keldrin2000.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/keldrin2000.metainfo.xml ${CMAKE_BINARY_DIR}/org.keldrin2000.Keldrin2000.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.keldrin2000.Keldrin2000.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/keldrin.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME keldrin)
# Manual pages and the package's changelog go in compressed, as Debian's policy wants them.
set(KELDRIN_GZIPPED)
foreach(page keldrin Keldrin2000)
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  list(APPEND KELDRIN_GZIPPED ${CMAKE_BINARY_DIR}/man/${page}.1)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
list(APPEND KELDRIN_GZIPPED ${CMAKE_BINARY_DIR}/doc/changelog)
set(KELDRIN_GZ_FILES)
foreach(file ${KELDRIN_GZIPPED})
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nfk ${file} DEPENDS ${file} VERBATIM)
  list(APPEND KELDRIN_GZ_FILES ${file}.gz)
endforeach()
add_custom_target(keldrin_gzipped ALL DEPENDS ${KELDRIN_GZ_FILES})
install(FILES ${CMAKE_BINARY_DIR}/man/keldrin.1.gz ${CMAKE_BINARY_DIR}/man/Keldrin2000.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/resources/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/keldrin2000)

# The Debian package: scripts/package.sh. Its dependencies come from the libraries actually linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keldrin2000)
set(CPACK_PACKAGE_VENDOR "Keldrin 2000 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "manage RPG Maker 2000 and 2003 game projects")
set(CPACK_PACKAGE_DESCRIPTION "Keldrin 2000 lists the game projects in a folder and shows facts about the
chosen one, changes its title, renames its folder, switches its run-time
package flag, starts the game under Wine or a native player, and patches the
game's executable to load harmony.dll. It comes as a window (Keldrin2000)
and a command (keldrin).")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Keldrin 2000 developers <keldrin2000@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time by the release's web index (ICU's common library, of the version the headers name),
# so the linker's list does not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libicu72")
# Qt's own texts (standard buttons, the folder dialog) in the window's language; a font with Japanese
# glyphs, without which Japanese titles show as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src/patcher)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)

option(KELDRIN_BUILD_BENCH "Build the benchmarks" ON)
if(KELDRIN_BUILD_BENCH AND NOT KELDRIN_SANITIZE)
  add_subdirectory(${PROJECT_SOURCE_DIR}/bench ${PROJECT_BINARY_DIR}/bench)
endif()

