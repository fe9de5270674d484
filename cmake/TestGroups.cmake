# Included by CTest (from the file kv_add_test_suite writes) when a test
# executable is newer than the tests it registered before: lists the GoogleTest cases of a suite executable and registers them as
# CTest tests, the cases of one GoogleTest suite (fixture) in one process.
#   EXECUTABLE  the test executable
#   TESTS_FILE  the CTest file to write
#   WORKING_DIR the tests' working folder
#   PER_PROCESS the most cases one process runs (0: a suite in one process)
#   TIMES       (optional) the table of the cases' measured times
#               (testing/case-times.txt: lines "executable Suite.Case ms",
#               the cases of half a second or more)
#   LONG_MS     (optional) a case measured at this many milliseconds or more
#               is long: it runs alone in its process
#   LONG        GoogleTest suites whose cases run one to a process (ALL:
#               every suite of the executable)
#   PROPERTIES  the tests' CTest properties
#   LOCKED      Suite.Case names whose processes take the resource LOCK
#               (never run at once)
# Every test costs the measured time of its cases (a case the table lacks
# costs UNMEASURED_MS): CTest starts the costliest first, so that the long
# ones come not last.
# A process of several cases is the CTest test <Suite>.* (or <Suite>.*/<n>
# when the suite is split into processes of PER_PROCESS cases), running
# exactly the cases it names; a failing case is named in its output
# ("[  FAILED  ] Suite.Case", a crash by "[ CRASHED  ] Suite.Case"). A suite
# of one case, a long case, and the cases of the suites in LONG give one
# test per case, Suite.Case.
# Disabled cases (DISABLED_) are not run.
#   SHUFFLE     (optional) a seed: the cases of the executable but the long
#               ones are dealt in an order of that seed into processes of
#               PER_PROCESS cases, <executable>.shuffled/<n>, each running
#               its cases shuffled (--gtest_shuffle) with the same seed, so
#               that a case relying on what another suite's case left, or on
#               running first, fails; the same seed deals the same processes
foreach(v EXECUTABLE TESTS_FILE WORKING_DIR PER_PROCESS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "TestGroups.cmake: ${v} is not set")
  endif()
endforeach()

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT 60
  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

# The listing: "Suite." lines, each followed by its "  Case" lines (a
# parameterised suite or case carries a "  # ..." comment after its name).
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "[" "(" listing "${listing}")
string(REPLACE "]" ")" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite})
  elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(LONG STREQUAL "ALL")
  set(LONG ${suites})
endif()

# The measured times of this executable's cases, in milliseconds.
get_filename_component(exe_name "${EXECUTABLE}" NAME_WE)
set(UNMEASURED_MS 100)
if(DEFINED TIMES AND EXISTS "${TIMES}")
  file(STRINGS "${TIMES}" measured REGEX "^${exe_name} [^ ]+ [0-9]+$")
  foreach(line IN LISTS measured)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 1 case)
    list(GET fields 2 ms)
    set("ms_${case}" ${ms})
  endforeach()
endif()
if(NOT DEFINED LONG_MS OR LONG_MS STREQUAL "")
  set(LONG_MS 0)
endif()
# The time of a case (out_ms), and whether it is long (out_long).
macro(case_time name out_ms out_long)
  if(DEFINED "ms_${name}")
    set(${out_ms} ${ms_${name}})
  else()
    set(${out_ms} ${UNMEASURED_MS})
  endif()
  if(LONG_MS GREATER 0 AND ${out_ms} GREATER_EQUAL LONG_MS)
    set(${out_long} TRUE)
  else()
    set(${out_long} FALSE)
  endif()
endmacro()
# CTest's cost of milliseconds: seconds.
macro(cost_of ms out)
  math(EXPR whole "${ms} / 1000")
  math(EXPR tenths "(${ms} % 1000) / 100")
  set(${out} "${whole}.${tenths}")
endmacro()

function(bracket text out)
  set(eq "=")
  while(text MATCHES "]${eq}]")
    string(APPEND eq "=")
  endwhile()
  set(${out} "[${eq}[${text}]${eq}]" PARENT_SCOPE)
endfunction()

set(script "")
# CTest starts the tests of the highest cost first.
macro(add_one name filter ms)
  cost_of(${ms} cost)
  bracket("${name}" quoted)
  bracket("${filter}" quoted_filter)
  bracket("${EXECUTABLE}" quoted_exe)
  set(extra_args "")
  foreach(arg ${ARGN})
    string(APPEND extra_args " ${arg}")
  endforeach()
  string(APPEND script "add_test(${quoted} ${quoted_exe} ${quoted_filter}${extra_args})\n"
                       "set_tests_properties(${quoted} PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==] COST ${cost} ${PROPERTIES})\n")
  foreach(locked IN LISTS LOCKED)
    string(FIND "${filter}:" "=${locked}:" at_start)
    string(FIND "${filter}:" ":${locked}:" at_middle)
    if(at_start GREATER -1 OR at_middle GREATER -1)
      string(APPEND script "set_tests_properties(${quoted} PROPERTIES RESOURCE_LOCK ${LOCK})\n")
      break()
    endif()
  endforeach()
endmacro()

if(DEFINED SHUFFLE AND NOT SHUFFLE STREQUAL "")
  if(NOT SHUFFLE MATCHES "^[0-9]+$")
    message(FATAL_ERROR "TestGroups.cmake: the shuffle seed must be a number, not ${SHUFFLE}")
  endif()
  set(dealt)
  set(kept)
  foreach(suite IN LISTS suites)
    list(FIND LONG "${suite}" long)
    foreach(case IN LISTS cases_${suite})
      case_time("${suite}.${case}" ms case_long)
      if(long GREATER -1 OR case_long)
        list(APPEND kept "${suite}.${case}")
      else()
        list(APPEND dealt "${suite}.${case}")
      endif()
    endforeach()
  endforeach()
  # Fisher and Yates: each place from the last takes one of the cases not
  # yet placed.
  string(RANDOM LENGTH 1 RANDOM_SEED "${SHUFFLE}" unused)
  list(LENGTH dealt n)
  set(i ${n})
  while(i GREATER 1)
    math(EXPR i "${i} - 1")
    string(RANDOM LENGTH 9 ALPHABET 0123456789 r)
    string(REGEX REPLACE "^0+([0-9])" "\\1" r "${r}")
    math(EXPR j "${r} % (${i} + 1)")
    list(GET dealt ${i} a)
    list(GET dealt ${j} b)
    list(REMOVE_AT dealt ${i})
    list(INSERT dealt ${i} "${b}")
    list(REMOVE_AT dealt ${j})
    list(INSERT dealt ${j} "${a}")
  endwhile()
  math(EXPR gtest_seed "${SHUFFLE} % 99999 + 1")
  set(part 0)
  set(taken 0)
  while(taken LESS n)
    math(EXPR part "${part} + 1")
    set(filter "")
    set(count 0)
    set(total 0)
    while(taken LESS n AND count LESS PER_PROCESS)
      list(GET dealt ${taken} case)
      if(filter STREQUAL "")
        set(filter "${case}")
      else()
        string(APPEND filter ":${case}")
      endif()
      case_time("${case}" ms case_long)
      math(EXPR total "${total} + ${ms}")
      math(EXPR taken "${taken} + 1")
      math(EXPR count "${count} + 1")
    endwhile()
    add_one("${exe_name}.shuffled/${part}" "--gtest_filter=${filter}" ${total}
            --gtest_shuffle --gtest_random_seed=${gtest_seed})
  endwhile()
  foreach(case IN LISTS kept)
    case_time("${case}" ms case_long)
    add_one("${case}" "--gtest_filter=${case}" ${ms})
    string(APPEND script "set_tests_properties(${quoted} PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endforeach()
  file(WRITE "${TESTS_FILE}" "${script}")
  return()
endif()

foreach(suite IN LISTS suites)
  # The long cases (and every case of a suite in LONG, or of a suite of one
  # case) alone, the others of the suite in processes of several.
  list(FIND LONG "${suite}" long_suite)
  list(LENGTH cases_${suite} all)
  set(cases)
  foreach(case IN LISTS cases_${suite})
    case_time("${suite}.${case}" ms case_long)
    if(all EQUAL 1 OR long_suite GREATER -1 OR case_long)
      add_one("${suite}.${case}" "--gtest_filter=${suite}.${case}" ${ms})
      # A case that skips itself shows as skipped, as CTest can tell.
      string(APPEND script "set_tests_properties(${quoted} PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
    else()
      list(APPEND cases "${case}")
    endif()
  endforeach()
  list(LENGTH cases n)
  if(n EQUAL 0)
    continue()
  endif()
  if(PER_PROCESS GREATER 0)
    math(EXPR parts "(${n} + ${PER_PROCESS} - 1) / ${PER_PROCESS}")
  else()
    set(parts 1)
  endif()
  # The cases spread evenly over the parts, in their order.
  set(part 1)
  set(taken 0)
  while(part LESS_EQUAL parts)
    math(EXPR upto "(${n} * ${part}) / ${parts}")
    set(filter "")
    set(total 0)
    while(taken LESS upto)
      list(GET cases ${taken} case)
      if(filter STREQUAL "")
        set(filter "${suite}.${case}")
      else()
        string(APPEND filter ":${suite}.${case}")
      endif()
      case_time("${suite}.${case}" ms case_long)
      math(EXPR total "${total} + ${ms}")
      math(EXPR taken "${taken} + 1")
    endwhile()
    if(parts EQUAL 1)
      set(name "${suite}.*")
    else()
      set(name "${suite}.*/${part}")
    endif()
    add_one("${name}" "--gtest_filter=${filter}" ${total})
    math(EXPR part "${part} + 1")
  endwhile()
endforeach()

file(WRITE "${TESTS_FILE}" "${script}")
