# svox_precompile_headers(): gives every target of the tree that uses Qt one of four shared
# precompiled headers (Qt Core, Qt Widgets, and each of them with GoogleTest for the tests), so
# that the Qt, standard library and GoogleTest headers are parsed four times per build instead
# of once per source file. Called once at the end of the top-level CMakeLists.txt: targets
# added anywhere in the tree are picked up without a line in their folder.
#
# Each header is compiled once, by a small host target of its own, and reused by every target
# of its kind (REUSE_FROM). GCC uses a precompiled header only when the flags match, and warns
# (-Winvalid-pch, added by CMake) when it cannot; every target of the tree gets the same
# options from the top-level list, so they match. A target picks the smallest header whose
# modules it links: a QtCore-only library never sees a widget header through it.
#
# Left out: targets without Qt (their flags differ, -fPIC) and the fuzz build (libFuzzer
# targets carry flags of their own).

set(SVOX_PCH_CORE
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QList>
  <QMutexLocker> <QObject> <QRecursiveMutex> <QString> <QStringList> <QTimer>
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string> <vector>)
set(SVOX_PCH_WIDGETS ${SVOX_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit>
  <QPainter> <QPlainTextEdit> <QPushButton> <QTabWidget> <QVBoxLayout> <QWidget>)
# QtTest stays out: it reads QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR, which Qt defines
# per folder, so one header could not serve the tests of two folders.
set(SVOX_PCH_TEST_CORE ${SVOX_PCH_CORE} <gtest/gtest.h>)
set(SVOX_PCH_TEST_WIDGETS ${SVOX_PCH_WIDGETS} <QTemporaryDir> <gtest/gtest.h>)

# The libraries a target links, followed through the targets of the tree and Qt's own.
function(svox_link_closure target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(libs)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(lib IN LISTS libs)
      # Aliases such as Qt6::Widgets resolve to the versioned target they stand for.
      if(TARGET ${lib})
        get_target_property(aliased ${lib} ALIASED_TARGET)
        if(aliased)
          set(lib ${aliased})
        endif()
        list(APPEND todo ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every library and executable defined in dir and the folders below it.
function(svox_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    svox_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The host of one header: an object library compiling one empty file, linked like its users.
function(svox_pch_host name headers)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

function(svox_precompile_headers)
  if(SVOX_FUZZ)
    return()
  endif()
  svox_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(hosts)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    svox_link_closure(${t} closure)
    if(NOT Qt6::Core IN_LIST closure)
      continue()
    endif()
    set(kind core)
    if(Qt6::Widgets IN_LIST closure)
      set(kind widgets)
    endif()
    if(GTest::gtest IN_LIST closure)
      set(kind test_${kind})
    endif()
    if(NOT kind IN_LIST hosts)
      list(APPEND hosts ${kind})
      if(kind STREQUAL "core")
        svox_pch_host(svox_pch_core "${SVOX_PCH_CORE}" Qt6::Core)
      elseif(kind STREQUAL "widgets")
        svox_pch_host(svox_pch_widgets "${SVOX_PCH_WIDGETS}" Qt6::Widgets)
      elseif(kind STREQUAL "test_core")
        svox_pch_host(svox_pch_test_core "${SVOX_PCH_TEST_CORE}" Qt6::Core GTest::gtest)
      else()
        svox_pch_host(svox_pch_test_widgets "${SVOX_PCH_TEST_WIDGETS}" Qt6::Widgets GTest::gtest)
      endif()
    endif()
    target_precompile_headers(${t} REUSE_FROM svox_pch_${kind})
    # Loading a header costs about a second; a program's moc file is mostly empty.
    if(type STREQUAL "EXECUTABLE")
      get_target_property(automoc ${t} AUTOMOC)
      get_target_property(bin ${t} BINARY_DIR)
      if(automoc)
        set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
          PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
endfunction()
