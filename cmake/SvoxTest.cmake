# main() of the window tests (a QApplication around the GoogleTest run), compiled once for all
# of them: a test that lists WidgetTestMain.cpp among its sources links this instead.
add_library(svox_widget_test_main OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/ui/WidgetTestMain.cpp)
target_link_libraries(svox_widget_test_main PRIVATE Qt6::Widgets GTest::gtest)

# svox_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable registered as one CTest test. Every test runs in loopback mode
# and without a display.
function(svox_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  set(sources ${T_SOURCES})
  list(FILTER sources EXCLUDE REGEX "(^|/)WidgetTestMain\\.cpp$")
  add_executable(${name} ${sources})
  if(NOT sources STREQUAL T_SOURCES)
    target_link_libraries(${name} PRIVATE svox_widget_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} svox_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SVOX_LOOPBACK=1;QT_QPA_PLATFORM=offscreen;SVOX_SOURCE_DIR=${PROJECT_SOURCE_DIR};SVOX_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()
