# Precompiled headers: the Qt and standard headers that nearly every file includes, parsed once
# per kind of target rather than once per file. A target reuses the header of its kind, built by a
# small donor library whose links match it, so that the compiler finds every macro and flag the
# same (else it would quietly parse the headers again).
option(ZEMARILL_PCH "Precompile the Qt and standard headers shared across targets" ON)

set(zemarill_pch_standard <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <functional>
    <limits> <map> <memory> <optional> <span> <utility> <vector>)
set(zemarill_pch_core ${zemarill_pch_standard} <QHash> <QObject> <QString> <QStringList>
    <QStringView>)
# The coroutine header comes with the services, which every widget library links.
set(zemarill_pch_coroutines <QCoroTask>)
set(zemarill_pch_widgets ${zemarill_pch_core} ${zemarill_pch_coroutines} <QApplication> <QColor> <QHBoxLayout> <QImage>
    <QLabel> <QPainter> <QPointer> <QPushButton> <QScrollArea> <QTimer> <QVBoxLayout> <QWidget>)

# A test's donor is a program, compiled as the test programs are (position-independent for an
# executable); a library's is a library.
function(zemarill_pch_donor kind headers)
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(kind MATCHES "_tests$")
    set(body "int main() { return 0; }\n")
  else()
    set(body "")
  endif()
  file(CONFIGURE OUTPUT ${source} CONTENT "// The donor of the ${kind} precompiled header.\n${body}")
  if(kind MATCHES "_tests$")
    add_executable(pch_${kind} ${source})
  else()
    add_library(pch_${kind} STATIC ${source})
  endif()
  set_target_properties(pch_${kind} PROPERTIES AUTOMOC OFF)
  target_link_libraries(pch_${kind} PRIVATE ${ARGN})
  target_precompile_headers(pch_${kind} PRIVATE ${headers})
endfunction()

# The libraries' donors; the test programs' are made in tests/ (zemarill_pch_test_donors), as
# QtTest defines the folder of the target's build in every file it compiles.
if(ZEMARILL_PCH)
  zemarill_pch_donor(core "${zemarill_pch_core}" Qt6::Core)
  if(NOT ZEMARILL_ENGINE_ONLY)
    # The rasters are compiled without errno from maths (src/CMakeLists.txt), which changes what
    # the standard headers declare; their header is built the same way.
    zemarill_pch_donor(raster "${zemarill_pch_core}" Qt6::Core)
    if(NOT MSVC)
      target_compile_options(pch_raster PRIVATE -fno-math-errno)
    endif()
    zemarill_pch_donor(widgets "${zemarill_pch_widgets}" Qt6::Widgets QCoro6::Core)
  endif()
endif()

# QtTest's headers read which Qt modules a program links, so each family of tests has a donor
# that links the same modules.
function(zemarill_pch_test_donors)
  if(ZEMARILL_PCH)
    set(headers "${zemarill_pch_core};<QTest>")
    zemarill_pch_donor(engine_tests "${headers}" Qt6::Core Qt6::Test)
    if(NOT ZEMARILL_ENGINE_ONLY)
      zemarill_pch_donor(paint_tests "${headers}" Qt6::Gui Qt6::Test)
      set(services Qt6::Gui Qt6::Network Qt6::Multimedia Qt6::Test QCoro6::Core)
      zemarill_pch_donor(services_tests "${headers};${zemarill_pch_coroutines}" ${services})
      set(headers "${zemarill_pch_widgets};<QTest>")
      zemarill_pch_donor(ui_tests "${headers}" Qt6::Widgets ${services})
      zemarill_pch_donor(host_tests "${headers}" Qt6::Widgets Qt6::Test QCoro6::Core)
    endif()
  endif()
endfunction()

# Makes target reuse the precompiled header of its kind: core, raster or widgets for a library;
# engine_tests, paint_tests, services_tests, ui_tests or host_tests for a test program.
function(zemarill_use_pch target kind)
  if(ZEMARILL_PCH)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
  endif()
endfunction()
