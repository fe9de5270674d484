# Our own code builds warning-free with -Wall -Wextra; kv_warnings() is applied
# to every target we own (never to Qt or GoogleTest headers, which come in as
# system includes).
function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kv_add_test_suite(name sources...): a GoogleTest executable discovered by
# CTest, linked with the shared test entry point. Its cases run several to a
# process (cmake/TestGroups.cmake): the cases of one GoogleTest suite, at
# most KV_TESTS_PER_PROCESS of them in one process (0: the whole suite); 1
# runs each case in a process of its own. Each test costs the times its
# cases took in a measured run (KV_CASE_TIMES, written by
# scripts/case-times.sh): CTest starts the costliest first, and a case of
# KV_LONG_CASE_SECONDS or more runs alone in its process, so that the
# longest come not last whatever their names.
set(KV_TESTS_PER_PROCESS 8 CACHE STRING "The most GoogleTest cases of one suite run in one test process")
set(KV_CASE_TIMES ${PROJECT_SOURCE_DIR}/testing/case-times.txt)
set(KV_LONG_CASE_SECONDS 10 CACHE STRING "A case measured at this many seconds or more runs alone in its process")
# Cases that own or expect absent the download component's name on the one
# session bus of the run: the test processes holding them never run at once.
set(KV_DOWNLOAD_NAME_CASES Tools.DownloadWithoutAComponentSaysSoOnce
    Launching.TheDownloadComponentIsBoundOnceAndKept
    Commands.LaunchDownloadKeepsItsComponentAndBindsAgainWhenItHasGone)
# The suites' QObjects go through moc without AUTOMOC (kv_moc_by_hand).
# Options after the name: LABEL label (the CTest label of every test of the
# suite, for `ctest -L label`), CASE_PER_PROCESS (each case in a process of
# its own).
function(kv_add_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 KVT "CASE_PER_PROCESS" "LABEL" "")
  set(properties "ENVIRONMENT QT_QPA_PLATFORM=offscreen")
  set(KVT_LABEL_PROPERTY)
  if(KVT_LABEL)
    string(APPEND properties " LABELS ${KVT_LABEL}")
    set(KVT_LABEL_PROPERTY LABELS ${KVT_LABEL})
  endif()
  set(long "")
  if(KVT_CASE_PER_PROCESS)
    set(long ALL)
  endif()
  math(EXPR long_ms "${KV_LONG_CASE_SECONDS} * 1000")
  add_executable(${name} ${KVT_UNPARSED_ARGUMENTS})
  kv_moc_by_hand(${name})
  target_link_libraries(${name} PRIVATE kvtestmain)
  kv_warnings(${name})
  kv_precompile(TESTS ${name})
  if(KV_FUZZ)
    # The suites' own files need no fuzzer coverage counters: the libraries
    # they link keep theirs, shared with the fuzz targets.
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(KV_TESTS_PER_PROCESS EQUAL 1)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${KVT_LABEL_PROPERTY}
      DISCOVERY_TIMEOUT 60)
    return()
  endif()
  # As gtest_discover_tests(DISCOVERY_MODE PRE_TEST) does: CTest lists the
  # cases when the executable is newer than the list it made before.
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(GENERATE OUTPUT ${base}_groups_include.cmake CONTENT
"set(EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(TESTS_FILE [==[${base}_groups.cmake]==])
set(SHUFFLE \"\$ENV{KV_TEST_SHUFFLE}\")
if(NOT SHUFFLE STREQUAL \"\")
  set(TESTS_FILE \"${base}_groups_shuffled\${SHUFFLE}.cmake\")
endif()
if(NOT EXISTS \"\${EXECUTABLE}\")
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS \"\${TESTS_FILE}\" OR NOT \"\${TESTS_FILE}\" IS_NEWER_THAN \"\${EXECUTABLE}\"
   OR NOT \"\${TESTS_FILE}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/TestGroups.cmake]==]
   OR NOT \"\${TESTS_FILE}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\"
   OR NOT \"\${TESTS_FILE}\" IS_NEWER_THAN [==[${KV_CASE_TIMES}]==])
  set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(PER_PROCESS ${KV_TESTS_PER_PROCESS})
  set(TIMES [==[${KV_CASE_TIMES}]==])
  set(LONG_MS ${long_ms})
  set(LONG [==[${long}]==])
  set(LOCKED [==[${KV_DOWNLOAD_NAME_CASES}]==])
  set(LOCK download-component-name)
  set(PROPERTIES [==[${properties}]==])
  include([==[${PROJECT_SOURCE_DIR}/cmake/TestGroups.cmake]==])
endif()
include(\"\${TESTS_FILE}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_groups_include.cmake)
endfunction()

# kv_suite_needs(suite targets...): what a suite's cases start (the staged
# programs, the simulator), built before the suite. With Ninja only the
# suite's link waits for the executables among them, so its files compile
# beside them; a custom target, or another generator, orders the whole
# suite after it.
function(kv_suite_needs suite)
  foreach(needed IN LISTS ARGN)
    get_target_property(type ${needed} TYPE)
    if(CMAKE_GENERATOR MATCHES "Ninja" AND type STREQUAL "EXECUTABLE")
      set_property(TARGET ${suite} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${needed}>)
    else()
      add_dependencies(${suite} ${needed})
    endif()
  endforeach()
endfunction()
