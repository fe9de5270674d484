# kv_add_fuzzer(name SOURCES ... LIBS ... CORPUS folders... [MAX_LEN bytes]
#               [DEPENDS targets...] [DEFINES definitions...]): a libFuzzer target (clang only,
# KV_FUZZ=ON) of one reader of outside bytes, linked from the same objects
# as the test suites. Each is also a CTest test fuzz.<name> (label "fuzz")
# that fuzzes for a bounded time, inputs of at most MAX_LEN bytes (default
# 4096), starting from its seed corpora (CORPUS, only read), from the corpus
# of the source tree, fuzz/found/<name> next to the CMakeLists.txt (only
# read), and from what earlier runs of the build tree found, kept in
# <build folder>/<name>_found: new inputs that add coverage are merged into
# that folder (bounded by KV_FUZZ_CORPUS_FILES inputs and KV_FUZZ_CORPUS_KB),
# so that a run leaves the source tree as it was. The target
# fuzz_merge_corpus merges each run's kept inputs into its fuzz/found/<name>
# (the same bounds), to commit with the change that made them. A crash fails
# the test and leaves the input in build-test/fuzz-artifacts. DEPENDS names what the
# seeds or the target's set-up need built first; DEFINES are the target's
# compile definitions (where its program folder is). RUNS, from older calls, is
# ignored: every run is bounded by time. Longer runs are made by hand (and merged
# with fuzz_merge_corpus):
#   build-test/<folder>/<name> -max_total_time=600 build-test/<folder>/<name>_found <folder>/fuzz/found/<name> <corpus folders>
#
# kv_add_fuzz_run(target run MAX_LEN bytes CORPUS folders...): one more
# bounded run of a fuzz target, under the test name fuzz.<run> with its own
# fuzz/found/<run> and <run>_found, for seeds that need other bounds (larger
# inputs).
#
# kv_add_datafile_seeds(target FOLDER folder PROGRAM_DIR dir [COPY file]
#                       [TOOL tool DATABASE file EXTENSION ext VERSIONS versions...
#                       VARIANTS name options...] DEPENDS targets...): the target
# that writes the data-file seeds of a fuzz target into FOLDER at build time:
# COPY, a file of the staged program folder (its default data file), copied;
# with TOOL, the program's own save run (tools/mkdefault) over the folder's
# DATABASE writes the same data once in each older layout of VERSIONS
# (<version>.<ext>, --database-version <version>) and once per pair of
# VARIANTS (<name>.<ext>, with the options of the pair's second word, blanks
# between them). DEPENDS names what the program folder needs built first.
#
# The runs share one budget, KV_FUZZ_BUDGET seconds of fuzzing in all (at
# least KV_FUZZ_MIN_SECONDS each), so the fuzzing time of the test command
# stays the same as targets are added. CTest starts them first and runs the
# suites beside them.
include_guard(GLOBAL)
set(KV_FUZZ_BUDGET 240 CACHE STRING "Seconds of fuzzing in all, spread over the fuzz runs")
set(KV_FUZZ_MIN_SECONDS 10 CACHE STRING "The least time of one fuzz run, in seconds")
set(KV_FUZZ_CORPUS_FILES 200 CACHE STRING "The most inputs of a fuzz run's kept corpus")
set(KV_FUZZ_CORPUS_KB 1024 CACHE STRING "The largest fuzz run's kept corpus, in KiB")
if(KV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KV_FUZZ needs clang (CXX=clang++)")
  endif()
  enable_testing()
  add_custom_target(kv_fuzzers)
  add_custom_target(fuzz_merge_corpus)
  # The readers under test live in our libraries: everything is built with
  # the sanitizers and the fuzzer's coverage instrumentation, so the fuzz
  # targets link the very objects the test suites link (the suites do not
  # link libFuzzer; the sanitizer runtime serves the coverage hooks).
  include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(KV_FUZZ_BUDGET_FILE ${CMAKE_BINARY_DIR}/fuzz-budget.cmake)
  set(KV_FUZZ_ARTIFACTS ${CMAKE_BINARY_DIR}/fuzz-artifacts)
  set_property(GLOBAL PROPERTY KV_FUZZ_RUNS "")
  # Once every run is known, the budget is spread over them.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_write_fuzz_budget)
endif()

function(kv_write_fuzz_budget)
  get_property(runs GLOBAL PROPERTY KV_FUZZ_RUNS)
  list(LENGTH runs n)
  if(n EQUAL 0)
    return()
  endif()
  math(EXPR seconds "${KV_FUZZ_BUDGET} / ${n}")
  if(seconds LESS KV_FUZZ_MIN_SECONDS)
    set(seconds ${KV_FUZZ_MIN_SECONDS})
  endif()
  file(CONFIGURE OUTPUT ${KV_FUZZ_BUDGET_FILE}
       CONTENT "set(KV_FUZZ_RUN_SECONDS ${seconds}) # ${n} runs, KV_FUZZ_BUDGET ${KV_FUZZ_BUDGET}\n")
endfunction()

function(kv_add_fuzzer name)
  if(NOT KV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 KVF "" "RUNS;MAX_LEN" "SOURCES;LIBS;CORPUS;DEPENDS;DEFINES")
  if(NOT KVF_MAX_LEN)
    set(KVF_MAX_LEN 4096)
  endif()
  add_executable(${name} ${KVF_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${KVF_LIBS})
  kv_warnings(${name})
  add_dependencies(kv_fuzzers ${name})
  if(KVF_DEPENDS)
    add_dependencies(${name} ${KVF_DEPENDS})
  endif()
  if(KVF_DEFINES)
    target_compile_definitions(${name} PRIVATE ${KVF_DEFINES})
  endif()
  kv_add_fuzz_run(${name} ${name} MAX_LEN ${KVF_MAX_LEN} CORPUS ${KVF_CORPUS})
endfunction()

function(kv_add_datafile_seeds target)
  if(NOT KV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 KVS "" "FOLDER;PROGRAM_DIR;COPY;TOOL;DATABASE;EXTENSION" "VERSIONS;VARIANTS;DEPENDS")
  set(seed_files)
  if(KVS_COPY)
    add_custom_command(
      OUTPUT ${KVS_FOLDER}/${KVS_COPY}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KVS_FOLDER}
      COMMAND ${CMAKE_COMMAND} -E copy ${KVS_PROGRAM_DIR}/${KVS_COPY} ${KVS_FOLDER}/${KVS_COPY}
      DEPENDS ${KVS_PROGRAM_DIR}/${KVS_COPY}
      VERBATIM)
    list(APPEND seed_files ${KVS_FOLDER}/${KVS_COPY})
  endif()
  set(runs)
  foreach(version ${KVS_VERSIONS})
    list(APPEND runs ${version} "--database-version ${version}")
  endforeach()
  list(APPEND runs ${KVS_VARIANTS})
  list(LENGTH runs n)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET runs ${i} name)
      list(GET runs ${j} words)
      separate_arguments(options UNIX_COMMAND "${words}")
      set(seed ${KVS_FOLDER}/${name}.${KVS_EXTENSION})
      add_custom_command(
        OUTPUT ${seed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KVS_FOLDER}
        COMMAND $<TARGET_FILE:${KVS_TOOL}> --program-folder ${KVS_PROGRAM_DIR} --out ${seed} ${options}
        DEPENDS ${KVS_TOOL} $<TARGET_FILE:${KVS_TOOL}> ${KVS_PROGRAM_DIR}/${KVS_DATABASE}
        COMMENT "Writing the fuzz seed ${seed}"
        VERBATIM)
      list(APPEND seed_files ${seed})
    endforeach()
  endif()
  add_custom_target(${target} DEPENDS ${seed_files})
  add_dependencies(${target} ${KVS_DEPENDS})
endfunction()

function(kv_add_fuzz_run target run)
  if(NOT KV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 KVR "" "RUNS;MAX_LEN" "CORPUS")
  string(REPLACE ";" "|" seeds "${KVR_CORPUS}")
  set(found ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/found/${run})
  set(kept ${CMAKE_CURRENT_BINARY_DIR}/${run}_found)
  set(args -DFUZZER=$<TARGET_FILE:${target}> -DRUN=${run} -DMAX_LEN=${KVR_MAX_LEN}
      -DFOUND=${found} -DKEPT=${kept} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${run}_corpus
      -DBUDGET=${KV_FUZZ_BUDGET_FILE} -DARTIFACTS=${KV_FUZZ_ARTIFACTS}
      -DMAX_FILES=${KV_FUZZ_CORPUS_FILES} -DMAX_KB=${KV_FUZZ_CORPUS_KB})
  # No run fuzzes longer than the whole budget; the rest is room for reading
  # the corpora before, and merging them after, the fuzzing.
  math(EXPR limit "${KV_FUZZ_BUDGET} + 300")
  add_test(NAME fuzz.${run}
    COMMAND ${CMAKE_COMMAND} ${args} "-DSEEDS=${seeds}" -P ${CMAKE_SOURCE_DIR}/cmake/FuzzRun.cmake)
  # A high cost puts the runs first, so the suites run beside them.
  set_tests_properties(fuzz.${run} PROPERTIES LABELS fuzz COST 1000 TIMEOUT ${limit}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  set_property(GLOBAL APPEND PROPERTY KV_FUZZ_RUNS fuzz.${run})
  # What the runs of this tree kept, into the corpus of the source tree.
  add_custom_target(fuzz_merge.${run}
    COMMAND ${CMAKE_COMMAND} ${args} -DMERGE=ON -P ${CMAKE_SOURCE_DIR}/cmake/FuzzRun.cmake
    COMMENT "Merging the inputs fuzz.${run} kept into ${found}"
    VERBATIM)
  add_dependencies(fuzz_merge.${run} ${target})
  add_dependencies(fuzz_merge_corpus fuzz_merge.${run})
endfunction()
