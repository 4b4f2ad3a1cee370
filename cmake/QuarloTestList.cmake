# Run after a test program links (cmake -P): lists the program's tests and writes the ctest
# file that runs them under C and under each test locale (<name>@<locale>).
#
#   -D PROGRAM=<test program> -D OUTPUT=<ctest file> -D LABEL=<label>
#   -D LOCALES=<locales, comma-separated> -D WORKDIR=<working folder>
#
# The file runs one process a test, or, when QUARLO_TEST_SHARDS names a number when ctest
# starts, the program in shards of about that many tests (GTEST_SHARD_INDEX), each shard
# under C and each locale: a test process costs its start and the registration of its
# classes, which the shards pay once for many tests.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}"
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc TIMEOUT 120)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${_rc}):\n${_out}\n${_err}")
endif()
# Names hold letters, digits, "_", "/" and "."; brackets of parameter comments would keep
# the list below from splitting.
string(REGEX REPLACE "[][;]" "" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_tests "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)")
    set(_suite "${CMAKE_MATCH_1}")
  elseif(_line MATCHES "^  ([^ ]+)")
    set(_test "${_suite}${CMAKE_MATCH_1}")
    if(NOT _test MATCHES "(^|\\.)DISABLED_")
      list(APPEND _tests "${_test}")
    endif()
  endif()
endforeach()
list(LENGTH _tests _count)
string(REPLACE "," ";" _locales "${LOCALES}")

set(_file "set(_program [==[${PROGRAM}]==])\nset(_workdir [==[${WORKDIR}]==])\n")
string(APPEND _file "set(_label [==[${LABEL}]==])\nset(_count ${_count})\nset(_locales [==[${_locales}]==])\n")
string(APPEND _file [==[
if(_count GREATER 0 AND "$ENV{QUARLO_TEST_SHARDS}" MATCHES "^[1-9][0-9]*$")
  math(EXPR _shards "(${_count} + $ENV{QUARLO_TEST_SHARDS} - 1) / $ENV{QUARLO_TEST_SHARDS}")
  math(EXPR _last "${_shards} - 1")
  foreach(_locale IN ITEMS C ${_locales})
    set(_suffix "")
    if(NOT _locale STREQUAL "C")
      set(_suffix "@${_locale}")
    endif()
    foreach(_i RANGE ${_last})
      set(_name "${_label}.shard${_i}${_suffix}")
      add_test("${_name}" "${_program}")
      set_tests_properties("${_name}" PROPERTIES WORKING_DIRECTORY "${_workdir}" LABELS "${_label}"
          TIMEOUT 2400 ENVIRONMENT "LC_ALL=${_locale};GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i}")
    endforeach()
  endforeach()
  return()
endif()
]==])
foreach(_locale IN ITEMS C ${_locales})
  set(_suffix "")
  if(NOT _locale STREQUAL "C")
    set(_suffix "@${_locale}")
  endif()
  foreach(_test IN LISTS _tests)
    string(APPEND _file "add_test([==[${_test}${_suffix}]==] \"\${_program}\" [==[--gtest_filter=${_test}]==])\n")
    string(APPEND _file "set_tests_properties([==[${_test}${_suffix}]==] PROPERTIES WORKING_DIRECTORY \"\${_workdir}\" LABELS \"\${_label}\" ENVIRONMENT [==[LC_ALL=${_locale}]==])\n")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}" "${_file}")
