# The Windows resources of keldrin.exe and Zorvane.dll, made at configure time from the one project
# version: the icon (drawn by resources/make_icon.py), the manifest and the .rc files that name them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KELDRIN_RESOURCE_DIR ${PROJECT_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${KELDRIN_RESOURCE_DIR})
set(KELDRIN_ICO ${KELDRIN_RESOURCE_DIR}/keldrin.ico)
execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/resources/make_icon.py ${KELDRIN_ICO}
                COMMAND_ERROR_IS_FATAL ANY)
set(KELDRIN_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(KELDRIN_MANIFEST ${KELDRIN_RESOURCE_DIR}/keldrin.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/keldrin.manifest ${KELDRIN_MANIFEST} @ONLY)
set(KELDRIN_KELDRIN_RC ${KELDRIN_RESOURCE_DIR}/keldrin.rc)
set(KELDRIN_ZORVANE_RC ${KELDRIN_RESOURCE_DIR}/zorvane.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/keldrin.rc.in ${KELDRIN_KELDRIN_RC} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/zorvane.rc.in ${KELDRIN_ZORVANE_RC} @ONLY)
