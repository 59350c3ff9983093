# svox_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable registered as one CTest test. Every test runs in loopback mode
# and without a display.
function(svox_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} svox_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SVOX_LOOPBACK=1;QT_QPA_PLATFORM=offscreen;SVOX_SOURCE_DIR=${PROJECT_SOURCE_DIR};SVOX_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()
