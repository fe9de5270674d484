# One bounded run of a fuzz target, as CTest runs it (cmake -P, see
# kv_add_fuzz_run in Fuzz.cmake), or the merge of what the runs kept into
# the corpus of the source tree (MERGE=ON, the target fuzz_merge_corpus):
#   FUZZER     the fuzz target
#   RUN        the run's name (fuzz.<RUN> in CTest)
#   MAX_LEN    the largest input, in bytes
#   FOUND      the run's corpus kept in the source tree (fuzz/found/<RUN>):
#              what earlier runs found and a developer merged; a run only
#              reads it, the merge gives it KEPT's inputs
#   KEPT       the run's corpus kept in the build tree: what the runs of
#              this tree found, read first and given this run's new inputs
#   SEEDS      the seed corpora (only read), separated by "|"
#   WORK       a folder of the build tree for this run's new inputs
#   BUDGET     the file holding the seconds each run may fuzz
#   ARTIFACTS  the folder a crashing input is written to
#   MAX_FILES, MAX_KB  the bounds of KEPT and FOUND
# A crash (or a leak, a time-out or undefined behaviour) fails the run, with
# the input that caused it in ARTIFACTS. Otherwise the new inputs that add
# coverage are merged into KEPT; when the corpus merged into grows past its
# bounds it is minimised afresh and, if still too large, its largest inputs
# are dropped. A run leaves the source tree as it was.
foreach(v FUZZER RUN MAX_LEN FOUND KEPT WORK BUDGET ARTIFACTS MAX_FILES MAX_KB)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "FuzzRun.cmake: ${v} is not set")
  endif()
endforeach()

function(minimise_into target)
  # Keeps the inputs of the given folders that add coverage to target.
  execute_process(COMMAND ${FUZZER} -merge=1 -max_len=${MAX_LEN} ${target} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fuzz.${RUN}: merging the corpus failed (${rc}):\n${err}")
  endif()
endfunction()

function(corpus_size dir count_var kb_var)
  file(GLOB files ${dir}/*)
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

# Merges the inputs of the folder from that add coverage into the folder
# into, and keeps that within MAX_FILES and MAX_KB.
function(merge_bounded into from)
  file(MAKE_DIRECTORY ${into})
  file(GLOB new_inputs ${from}/*)
  if(new_inputs)
    minimise_into(${into} ${from})
  endif()
  corpus_size(${into} n kb)
  if(n GREATER MAX_FILES OR kb GREATER MAX_KB)
    set(fresh ${WORK}.min)
    file(REMOVE_RECURSE ${fresh})
    file(MAKE_DIRECTORY ${fresh})
    minimise_into(${fresh} ${into})
    file(REMOVE_RECURSE ${into})
    file(RENAME ${fresh} ${into})
    corpus_size(${into} n kb)
    if(n GREATER MAX_FILES OR kb GREATER MAX_KB)
      # Still too large: the smallest inputs stay.
      file(GLOB files ${into}/*)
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
      corpus_size(${into} n kb)
    endif()
  endif()
  set(merged_n ${n} PARENT_SCOPE)
  set(merged_kb ${kb} PARENT_SCOPE)
endfunction()

if(MERGE)
  # The corpus of the source tree takes what the runs of the build tree kept.
  corpus_size(${FOUND} before before_kb)
  merge_bounded(${FOUND} ${KEPT})
  message(STATUS "fuzz.${RUN}: ${FOUND} holds ${merged_n} inputs (${merged_kb} KiB), before ${before}")
  return()
endif()

include(${BUDGET}) # KV_FUZZ_RUN_SECONDS
string(REPLACE "|" ";" SEEDS "${SEEDS}")
string(TIMESTAMP started "%s" UTC)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${KEPT} ${ARTIFACTS})
file(GLOB kept_before ${KEPT}/*)
list(LENGTH kept_before inputs_before)
# The corpus of the source tree is read where it is (it may be absent).
set(found)
if(IS_DIRECTORY ${FOUND})
  set(found ${FOUND})
endif()

# New inputs go to the first folder; a single input may take at most a
# quarter of the run's time before it counts as a hang.
math(EXPR unit_timeout "${KV_FUZZ_RUN_SECONDS} / 4 + 5")
execute_process(
  COMMAND ${FUZZER} -max_total_time=${KV_FUZZ_RUN_SECONDS} -max_len=${MAX_LEN}
          -timeout=${unit_timeout} -artifact_prefix=${ARTIFACTS}/${RUN}- -print_final_stats=1
          ${WORK} ${KEPT} ${found} ${SEEDS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(GLOB crashes ${ARTIFACTS}/${RUN}-*)
  message(FATAL_ERROR "fuzz.${RUN}: the fuzz target failed (${rc}); reproduce it with\n"
                      "  ${FUZZER} ${crashes}")
endif()

merge_bounded(${KEPT} ${WORK})

string(TIMESTAMP ended "%s" UTC)
message(STATUS "fuzz.${RUN}: fuzzed ${KV_FUZZ_RUN_SECONDS} s; its corpus ${KEPT} holds ${merged_n} inputs (${merged_kb} KiB), before ${inputs_before}")
# The run's span, for the test command's account of the fuzzing time.
file(WRITE ${ARTIFACTS}/${RUN}.span "${started} ${ended}\n")
