# The Windows resources of keldrin.exe, Keldrin2000.exe and Zorvane.dll, made at configure time from the
# one project version: the icon (drawn by resources/make_icon.py), the manifests and the .rc files that
# name them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KELDRIN_RESOURCE_DIR ${PROJECT_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${KELDRIN_RESOURCE_DIR})
set(KELDRIN_ICO ${KELDRIN_RESOURCE_DIR}/keldrin.ico)
execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/resources/make_icon.py ${KELDRIN_ICO}
                COMMAND_ERROR_IS_FATAL ANY)
set(KELDRIN_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# Each program's manifest and resource script: its name and description, the rest shared.
function(keldrin_program_resources program description out_var)
  set(KELDRIN_PROGRAM ${program})
  set(KELDRIN_PROGRAM_DESCRIPTION ${description})
  set(KELDRIN_PROGRAM_MANIFEST ${KELDRIN_RESOURCE_DIR}/${program}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.manifest ${KELDRIN_PROGRAM_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${KELDRIN_RESOURCE_DIR}/${program}.rc @ONLY)
  set(${out_var} ${KELDRIN_RESOURCE_DIR}/${program}.rc PARENT_SCOPE)
endfunction()
keldrin_program_resources(keldrin "keldrin: manage RPG Maker 2000 and 2003 game projects" KELDRIN_KELDRIN_RC)
keldrin_program_resources(Keldrin2000 "Keldrin 2000: manage RPG Maker 2000 and 2003 game projects"
                          KELDRIN_WINDOW_RC)
set(KELDRIN_ZORVANE_RC ${KELDRIN_RESOURCE_DIR}/zorvane.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/zorvane.rc.in ${KELDRIN_ZORVANE_RC} @ONLY)
