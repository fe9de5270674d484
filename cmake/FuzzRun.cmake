# One bounded run of a fuzz target, as CTest runs it (cmake -P, see
# kv_add_fuzz_run in Fuzz.cmake):
#   FUZZER     the fuzz target
#   RUN        the run's name (fuzz.<RUN> in CTest)
#   MAX_LEN    the largest input, in bytes
#   FOUND      the run's corpus kept in the source tree: what earlier runs
#              found, read first and given this run's new inputs
#   SEEDS      the seed corpora (only read), separated by "|"
#   WORK       a folder of the build tree for this run's new inputs
#   BUDGET     the file holding the seconds each run may fuzz
#   ARTIFACTS  the folder a crashing input is written to
#   MAX_FILES, MAX_KB  the bounds of FOUND
# A crash (or a leak, a time-out or undefined behaviour) fails the run, with
# the input that caused it in ARTIFACTS. Otherwise the new inputs that add
# coverage are merged into FOUND; when FOUND grows past its bounds it is
# minimised afresh and, if still too large, its largest inputs are dropped.
foreach(v FUZZER RUN MAX_LEN FOUND WORK BUDGET ARTIFACTS MAX_FILES MAX_KB)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "FuzzRun.cmake: ${v} is not set")
  endif()
endforeach()

include(${BUDGET}) # KV_FUZZ_RUN_SECONDS
string(REPLACE "|" ";" SEEDS "${SEEDS}")
string(TIMESTAMP started "%s" UTC)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${FOUND} ${ARTIFACTS})
set(inputs_before 0)
file(GLOB found_before ${FOUND}/*)
list(LENGTH found_before inputs_before)

# New inputs go to the first folder; a single input may take at most a
# quarter of the run's time before it counts as a hang.
math(EXPR unit_timeout "${KV_FUZZ_RUN_SECONDS} / 4 + 5")
execute_process(
  COMMAND ${FUZZER} -max_total_time=${KV_FUZZ_RUN_SECONDS} -max_len=${MAX_LEN}
          -timeout=${unit_timeout} -artifact_prefix=${ARTIFACTS}/${RUN}- -print_final_stats=1
          ${WORK} ${FOUND} ${SEEDS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(GLOB crashes ${ARTIFACTS}/${RUN}-*)
  message(FATAL_ERROR "fuzz.${RUN}: the fuzz target failed (${rc}); reproduce it with\n"
                      "  ${FUZZER} ${crashes}")
endif()

function(minimise_into target)
  # Keeps the inputs of the given folders that add coverage to target.
  execute_process(COMMAND ${FUZZER} -merge=1 -max_len=${MAX_LEN} ${target} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fuzz.${RUN}: merging the corpus failed (${rc}):\n${err}")
  endif()
endfunction()

file(GLOB new_inputs ${WORK}/*)
if(new_inputs)
  minimise_into(${FOUND} ${WORK})
endif()

function(corpus_size count_var kb_var)
  file(GLOB files ${FOUND}/*)
  list(LENGTH files n)
  set(bytes 0)
  foreach(f IN LISTS files)
    file(SIZE ${f} s)
    math(EXPR bytes "${bytes} + ${s}")
  endforeach()
  math(EXPR kb "${bytes} / 1024")
  set(${count_var} ${n} PARENT_SCOPE)
  set(${kb_var} ${kb} PARENT_SCOPE)
endfunction()

corpus_size(n kb)
if(n GREATER MAX_FILES OR kb GREATER MAX_KB)
  set(fresh ${WORK}.min)
  file(REMOVE_RECURSE ${fresh})
  file(MAKE_DIRECTORY ${fresh})
  minimise_into(${fresh} ${FOUND})
  file(REMOVE_RECURSE ${FOUND})
  file(RENAME ${fresh} ${FOUND})
  corpus_size(n kb)
  if(n GREATER MAX_FILES OR kb GREATER MAX_KB)
    # Still too large: the smallest inputs stay.
    file(GLOB files ${FOUND}/*)
    set(sized)
    foreach(f IN LISTS files)
      file(SIZE ${f} s)
      string(LENGTH "${s}" digits)
      math(EXPR pad "12 - ${digits}")
      string(REPEAT "0" ${pad} zeros)
      list(APPEND sized "${zeros}${s}|${f}")
    endforeach()
    list(SORT sized)
    set(kept 0)
    set(bytes 0)
    math(EXPR max_bytes "${MAX_KB} * 1024")
    foreach(entry IN LISTS sized)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 s)
      list(GET parts 1 f)
      math(EXPR s "${s} + 0")
      math(EXPR bytes "${bytes} + ${s}")
      if(kept LESS MAX_FILES AND NOT bytes GREATER max_bytes)
        math(EXPR kept "${kept} + 1")
      else()
        file(REMOVE ${f})
      endif()
    endforeach()
    corpus_size(n kb)
  endif()
endif()

string(TIMESTAMP ended "%s" UTC)
message(STATUS "fuzz.${RUN}: fuzzed ${KV_FUZZ_RUN_SECONDS} s; its corpus ${FOUND} holds ${n} inputs (${kb} KiB), before ${inputs_before}")
# The run's span, for the test command's account of the fuzzing time.
file(WRITE ${ARTIFACTS}/${RUN}.span "${started} ${ended}\n")
