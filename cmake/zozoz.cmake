# Build helpers shared by every folder.

set(ZOZOZ_PLATFORM_INCLUDE ${CMAKE_SOURCE_DIR}/platform/include)

# zozoz_library(<name> [DIR <dir>]): a static library of every .cpp directly in
# the calling folder, registered in the program's link group.
function(zozoz_library name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC zozoz_platform)
  set_property(GLOBAL APPEND PROPERTY ZOZOZ_APP_LIBS ${name})
endfunction()

# zozoz_link_program(<target>): links every application library as one group,
# plus the platform layer.
function(zozoz_link_program target)
  get_property(libs GLOBAL PROPERTY ZOZOZ_APP_LIBS)
  if(libs)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${libs},zozoz_platform>")
  endif()
  target_link_libraries(${target} PRIVATE zozoz_platform)
  # The resource tables register themselves at start-up (an object library,
  # so they are linked although nothing calls them).
  if(TARGET zozoz_resources)
    target_link_libraries(${target} PRIVATE zozoz_resources)
  endif()
endfunction()

# zozoz_test(<name> <libs...>): one GoogleTest executable from every .cpp in
# the calling folder; each test case runs in its own process, so the
# platform's global state starts fresh for every case. tests/support/test_env.cpp
# sets ZOZOZ_HEADLESS, ZOZOZ_SOURCE_DIR, ZOZOZ_TEST_DATA_DIR and ZOZOZ_BUILD_DIR.
# NO_LEAK_CHECK <gtest filter>: the cases it selects run without LeakSanitizer
# (cases that open a real X display: LeakSanitizer's exit-time scan can crash
# on the display library's threads, which no test of ours can join).
function(zozoz_test name)
  cmake_parse_arguments(TEST "" "NO_LEAK_CHECK" "" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/test_env.cpp)
  target_compile_definitions(${name} PRIVATE
    ZOZOZ_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZOZOZ_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${TEST_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock GTest::gtest_main
                        Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
  if(TEST_NO_LEAK_CHECK)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${TEST_NO_LEAK_CHECK}" PROPERTIES TIMEOUT 300)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${TEST_NO_LEAK_CHECK}"
                         PROPERTIES TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
find_package(PkgConfig REQUIRED)
