# Build helpers shared by every folder.

# quarlo_library(<target> <folder> MODEL|WIDGET <link libraries...>)
# Collects the folder's sources (its subfolders included) into one static library, in the
# layer map's order: every quarlo_ library it links must be defined before it, and a MODEL
# library links neither Qt Widgets nor a WIDGET library.
function(quarlo_library target folder tier)
  if(NOT tier MATCHES "^(MODEL|WIDGET)$")
    message(FATAL_ERROR "quarlo_library(${target}): the tier is MODEL or WIDGET, not '${tier}'")
  endif()
  foreach(_link ${ARGN})
    if(_link MATCHES "^quarlo_")
      if(NOT TARGET ${_link})
        message(FATAL_ERROR "${target} links ${_link}, which is not below it in the layer map")
      endif()
      get_property(_link_tier GLOBAL PROPERTY QUARLO_TIER_${_link})
      if(tier STREQUAL "MODEL" AND NOT _link_tier STREQUAL "MODEL")
        message(FATAL_ERROR "model library ${target} links widget library ${_link}")
      endif()
    elseif(tier STREQUAL "MODEL" AND _link STREQUAL "Qt6::Widgets")
      message(FATAL_ERROR "model library ${target} links Qt6::Widgets")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUARLO_LIBRARIES ${target})
  if(tier STREQUAL "MODEL")
    set_property(GLOBAL APPEND PROPERTY QUARLO_MODEL_LIBRARIES ${target})
  endif()
  set_property(GLOBAL PROPERTY QUARLO_TIER_${target} ${tier})
  set_property(GLOBAL PROPERTY QUARLO_FOLDER_${target} ${folder})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)  # a folder without code yet
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${target} STATIC ${_src})
  # gcc: an operation that overrides a virtual one says so (clang's
  # -Winconsistent-missing-override finds it in a class that marks others).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wsuggest-override)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# quarlo_test(<folder> LIBS <libs...> [GUI|WIDGETS])
# One GoogleTest executable per source folder, from tests/<folder>/*.cpp; its main makes a
# QCoreApplication, a QGuiApplication (GUI) or a QApplication (WIDGETS).
function(quarlo_test folder)
  cmake_parse_arguments(QT "GUI;WIDGETS" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" _name ${folder})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${_name} ${_src} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(test_${_name} PRIVATE quarlo_testsupport ${QT_LIBS})
  if(QT_WIDGETS)
    target_compile_definitions(test_${_name} PRIVATE QUARLO_TEST_WIDGETS=1)
    target_link_libraries(test_${_name} PRIVATE Qt6::Widgets)
  elseif(QT_GUI)
    target_compile_definitions(test_${_name} PRIVATE QUARLO_TEST_GUI=1)
  endif()
  set_target_properties(test_${_name} PROPERTIES AUTOMOC ON)
  # Each test runs under the C locale under its own name, and again under each locale of
  # QUARLO_TEST_LOCALES as <name>@<locale>, all in one ctest run; the label is the folder's
  # (ctest -L '^tables$' runs the tests of tables/, -E @ leaves the locale runs out). With
  # QUARLO_TEST_SHARDS=<n> in the environment of ctest, the program runs in shards of about
  # n tests instead (cmake/QuarloTestList.cmake).
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/test_${_name}_list.cmake)
  string(REPLACE ";" "," _locales "${QUARLO_TEST_LOCALES}")
  add_custom_command(TARGET test_${_name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:test_${_name}> -D OUTPUT=${_list}
              -D LABEL=${_name} -D LOCALES=${_locales} -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR}
              -P ${CMAKE_SOURCE_DIR}/cmake/QuarloTestList.cmake
      BYPRODUCTS ${_list} VERBATIM)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/test_${_name}_include.cmake)
  file(WRITE ${_include}
       "if(EXISTS \"${_list}\")\n  include(\"${_list}\")\nelse()\n  add_test(test_${_name}_NOT_BUILT test_${_name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()

# quarlo_fuzz_target(<name> SOURCES <files...> LIBS <libs...> [CORPUS <folders...>] [WIDGETS])
# With QUARLO_FUZZ (clang): a libFuzzer binary fuzz_<name>.
# Otherwise, when tests are built: replay_<name>, which runs the committed corpus
# fuzz/corpus/<name>/ (and the further CORPUS folders) through the same entry point as one
# test. WIDGETS: a target of the widget libraries, with the shared widget harness
# (fuzz/WidgetHarness.h) and, in the replay, a widget application.
function(quarlo_fuzz_target name)
  cmake_parse_arguments(QF "WIDGETS" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(QF_WIDGETS)
    list(APPEND QF_SOURCES ${CMAKE_SOURCE_DIR}/fuzz/WidgetHarness.cpp)
    list(APPEND QF_LIBS Qt6::Widgets)
  endif()
  if(QUARLO_FUZZ)
    add_executable(fuzz_${name} ${QF_SOURCES})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${QF_LIBS})
  elseif(QUARLO_TESTS)
    add_executable(replay_${name} ${QF_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(replay_${name} PRIVATE ${QF_LIBS})
    if(QF_WIDGETS)
      target_compile_definitions(replay_${name} PRIVATE QUARLO_FUZZ_WIDGETS=1)
    endif()
    add_test(NAME replay_${name}
             COMMAND replay_${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${QF_CORPUS})
  endif()
endfunction()
