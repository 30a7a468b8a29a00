# The Windows build's tests (included by tests/CMakeLists.txt). The 64-bit build runs them under wine64
# (the preset names it as the emulator, with a prefix of the build's own); the 32-bit build, which
# nothing here can run, only checks its DLL with objdump.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_test(NAME windows.Dll32ExportsAndImports
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-dll.sh i386 $<TARGET_FILE:Zorvane> ${PROJECT_SOURCE_DIR})
  return()
endif()

# Paths for the programs under Wine: a Linux path is read on the current drive, so it is given as Z:.
set(KELDRIN_WINE_SOURCE "Z:${PROJECT_SOURCE_DIR}")

add_library(keldrin_test_support STATIC TestSupport.cpp)
target_include_directories(keldrin_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(keldrin_test_support PUBLIC keldrin_discovery keldrin_settings)
target_compile_definitions(keldrin_test_support PUBLIC KELDRIN_FIXTURES="${KELDRIN_WINE_SOURCE}/tests/fixtures")

# The portable tests, as the Linux build runs them, and the Windows side of the platform layer.
set(KELDRIN_WINDOWS_TEST_SOURCES
  platform/CodePageTest.cpp
  formats/ExeIconsTest.cpp
  platform/FolderArchiveTest.cpp
  platform/NamesTest.cpp
  platform/TwoThreadsTest.cpp
  formats/ProfileTest.cpp
  platform/RegistryTest.cpp
  patcher/PatcherFileTest.cpp
  windows/WindowsArchiveTest.cpp
  windows/WindowsPlatformTest.cpp
)
add_executable(keldrin_tests ${KELDRIN_WINDOWS_TEST_SOURCES})
target_link_libraries(keldrin_tests PRIVATE keldrin_test_support zorvane_core Zorvane GTest::gtest GTest::gtest_main
                                            shell32 advapi32)
# Found from the sources, not by running the program at build time (that would need Wine and its prefix).
gtest_add_tests(TARGET keldrin_tests SOURCES ${KELDRIN_WINDOWS_TEST_SOURCES} TEST_LIST keldrin_windows_tests)
# A test that cannot run here says so, and counts as skipped, not passed.
set_tests_properties(${keldrin_windows_tests} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

# Windows' own API as the oracle of the portable rules: the profile reader and writer against
# GetPrivateProfileStringA, and the Linux build's code page tables against MultiByteToWideChar.
add_executable(keldrin_oracle_tests windows/OracleTest.cpp)
target_link_libraries(keldrin_oracle_tests PRIVATE keldrin_test_support GTest::gtest GTest::gtest_main)
target_compile_definitions(keldrin_oracle_tests PRIVATE
                           KELDRIN_CODEPAGE_DIFFERENCES="${KELDRIN_WINE_SOURCE}/tests/windows/codepage-differences.txt")
set(KELDRIN_LINUX_BUILD "" CACHE PATH "The Linux build whose code page tables and keldrin program the Windows build is compared with")
if(KELDRIN_LINUX_BUILD)
  set(table ${CMAKE_CURRENT_BINARY_DIR}/linux-codepages.txt)
  add_test(NAME windows.LinuxCodePageTables COMMAND ${KELDRIN_LINUX_BUILD}/tests/keldrin_codepage_table ${table})
  set_tests_properties(windows.LinuxCodePageTables PROPERTIES FIXTURES_SETUP linux_tables)
  add_test(NAME windows.OracleAgrees COMMAND keldrin_oracle_tests)
  set_tests_properties(windows.OracleAgrees PROPERTIES FIXTURES_REQUIRED linux_tables
                       ENVIRONMENT "KELDRIN_LINUX_CODEPAGES=Z:${table}")
  set_tests_properties(windows.OracleAgrees PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  add_test(NAME windows.BothProgramsAgree
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/parity.sh ${KELDRIN_LINUX_BUILD}/src/cli/keldrin
                   $<TARGET_FILE:keldrin> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
else()
  add_test(NAME windows.OracleAgrees COMMAND keldrin_oracle_tests)
endif()

add_test(NAME windows.TheCommandLineAsWindowsUsersExpect
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/commands.sh $<TARGET_FILE:keldrin>
                 ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)

add_test(NAME windows.Dll64ExportsAndImports
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-dll.sh x86-64 $<TARGET_FILE:Zorvane> ${PROJECT_SOURCE_DIR})

# The window's tests, where the window is built; they and the registry test take turns with the
# editors' registry value.
if(KELDRIN_WINDOW)
  add_subdirectory(qt)
  set_tests_properties(WindowsSystem.TheEditorsSettingsComeFromTheUsersRegistry PROPERTIES RESOURCE_LOCK editors_registry)
endif()
