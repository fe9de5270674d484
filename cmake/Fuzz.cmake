# kv_add_fuzzer(name SOURCES ... LIBS ... CORPUS folders... [RUNS n]
#               [MAX_LEN bytes] [DEPENDS targets...]): a libFuzzer target
# (clang only, KV_FUZZ=ON) of one reader of outside bytes. Each is also a
# CTest test (label "fuzz") that runs a bounded number of inputs (RUNS,
# default 20000, of at most MAX_LEN bytes, default 4096) from its seed
# corpora, so CI exercises it on every run; DEPENDS names what the seeds or
# the target's set-up need built first. Longer runs are made by hand:
#   build-fuzz/<folder>/<name> -max_total_time=600 <corpus folders>
#
# kv_add_fuzz_run(target run RUNS n MAX_LEN bytes CORPUS folders...): one
# more bounded run of a fuzz target, under the test name fuzz.<run>, for
# seeds that need other bounds (larger inputs, fewer of them).
include_guard(GLOBAL)
if(KV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KV_FUZZ needs clang (CXX=clang++)")
  endif()
  enable_testing()
  add_custom_target(kv_fuzzers)
  # The readers under test live in our libraries: instrument everything so
  # the fuzzer sees their coverage.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(kv_add_fuzzer name)
  if(NOT KV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 KVF "" "RUNS;MAX_LEN" "SOURCES;LIBS;CORPUS;DEPENDS")
  if(NOT KVF_RUNS)
    set(KVF_RUNS 20000)
  endif()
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
  kv_add_fuzz_run(${name} ${name} RUNS ${KVF_RUNS} MAX_LEN ${KVF_MAX_LEN} CORPUS ${KVF_CORPUS})
endfunction()

function(kv_add_fuzz_run target run)
  if(NOT KV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 KVR "" "RUNS;MAX_LEN" "CORPUS")
  # New inputs go to a working corpus in the build tree (the first folder);
  # the seed corpus in the source tree is only read.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${run}_corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME fuzz.${run} COMMAND ${target} -runs=${KVR_RUNS} -max_len=${KVR_MAX_LEN} ${work} ${KVR_CORPUS})
  set_tests_properties(fuzz.${run} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
