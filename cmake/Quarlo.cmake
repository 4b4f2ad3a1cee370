# Build helpers shared by every folder.

# quarlo_library(<target> <folder> <link libraries...>)
# Collects the folder's sources (its subfolders included) into one static library.
function(quarlo_library target folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)  # a folder without code yet
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARGN})
    return()
  endif()
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  add_library(${target} STATIC ${_src})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# quarlo_test(<folder> LIBS <libs...> [GUI])
# One GoogleTest executable per source folder, from tests/<folder>/*.cpp.
function(quarlo_test folder)
  cmake_parse_arguments(QT "GUI" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" _name ${folder})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${_name} ${_src} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(test_${_name} PRIVATE quarlo_testsupport ${QT_LIBS})
  if(QT_GUI)
    target_compile_definitions(test_${_name} PRIVATE QUARLO_TEST_GUI=1)
  endif()
  target_compile_definitions(test_${_name} PRIVATE
      QUARLO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
      QUARLO_PICTURES="${CMAKE_BINARY_DIR}/pictures")
  set_target_properties(test_${_name} PROPERTIES AUTOMOC ON)
  gtest_discover_tests(test_${_name} DISCOVERY_TIMEOUT 60)
endfunction()

# quarlo_fuzz_target(<name> SOURCES <files...> LIBS <libs...> [CORPUS <folders...>])
# With QUARLO_FUZZ (clang): a libFuzzer binary fuzz_<name>.
# Otherwise, when tests are built: replay_<name>, which runs the committed corpus
# fuzz/corpus/<name>/ (and the further CORPUS folders) through the same entry point as one
# test.
function(quarlo_fuzz_target name)
  cmake_parse_arguments(QF "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(QUARLO_FUZZ)
    add_executable(fuzz_${name} ${QF_SOURCES})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${QF_LIBS})
  elseif(QUARLO_TESTS)
    add_executable(replay_${name} ${QF_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(replay_${name} PRIVATE ${QF_LIBS})
    add_test(NAME replay_${name}
             COMMAND replay_${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${QF_CORPUS})
  endif()
endfunction()
