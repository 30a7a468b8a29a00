# Qt beside the window, where Windows looks for a program's DLLs: Qt's DLLs in the program's folder, the
# platform plugin in platforms\, the style in styles\, Qt's own translations of its buttons and dialogs
# in translations\, and a qt.conf that points Qt at that folder. The build's bin folder gets them when
# the window is built, so that it and the tests run from there; `cmake --install` makes the folder a
# Windows user copies and runs (build/mingw64/install, as the preset says). Included by src/window.
set(KELDRIN_QT_DLLS Qt6::Core Qt6::Gui Qt6::Widgets)
set(KELDRIN_QT_PLUGINS platforms Qt6::QWindowsIntegrationPlugin styles Qt6::QWindowsVistaStylePlugin)
set(KELDRIN_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_de.qm /usr/share/qt6/translations/qtbase_ja.qm)
foreach(target ${KELDRIN_QT_DLLS})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "Qt for Windows has no ${target}")
  endif()
endforeach()
foreach(file ${KELDRIN_QT_TRANSLATIONS})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found: install qt6-translations-l10n")
  endif()
endforeach()

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(qt_conf ${CMAKE_CURRENT_BINARY_DIR}/qt.conf)
file(WRITE ${qt_conf} "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
set(copies COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/translations
           COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_conf} ${bin}
           COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KELDRIN_QT_TRANSLATIONS} ${bin}/translations)
foreach(target ${KELDRIN_QT_DLLS})
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${bin})
endforeach()
install(TARGETS Keldrin2000 keldrin RUNTIME DESTINATION .)
# The DLL alone: its import library is for C clients of the 32-bit build, not for this folder.
install(FILES $<TARGET_FILE:Zorvane> DESTINATION .)
install(FILES ${qt_conf} DESTINATION .)
install(FILES ${KELDRIN_QT_TRANSLATIONS} DESTINATION translations)
foreach(target ${KELDRIN_QT_DLLS})
  install(FILES $<TARGET_FILE:${target}> DESTINATION .)
endforeach()
set(folder "")
foreach(item ${KELDRIN_QT_PLUGINS})
  if(NOT folder)
    set(folder ${item})
    continue()
  endif()
  if(NOT TARGET ${item})
    message(FATAL_ERROR "Qt for Windows has no ${item}")
  endif()
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/${folder}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${item}> ${bin}/${folder})
  install(FILES $<TARGET_FILE:${item}> DESTINATION ${folder})
  set(folder "")
endforeach()
add_custom_target(keldrin_qt_runtime ${copies} VERBATIM)
add_dependencies(Keldrin2000 keldrin_qt_runtime)
