# kv_add_fuzzer(name sources...): a libFuzzer target (clang only, KV_FUZZ=ON)
# of one reader of outside bytes. Each is also a CTest test (label "fuzz")
# that runs a bounded number of inputs from its seed corpus (RUNS, 20000
# unless given), so CI exercises it on every run; longer runs are made by hand:
#   build-fuzz/<folder>/<name> -max_total_time=600 <corpus folder>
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
  cmake_parse_arguments(PARSE_ARGV 1 KVF "" "CORPUS;RUNS" "SOURCES;LIBS")
  if(NOT KVF_RUNS)
    set(KVF_RUNS 20000)
  endif()
  add_executable(${name} ${KVF_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${KVF_LIBS})
  kv_warnings(${name})
  add_dependencies(kv_fuzzers ${name})
  # New inputs go to a working corpus in the build tree (the first folder);
  # the seed corpus in the source tree is only read.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME fuzz.${name} COMMAND ${name} -runs=${KVF_RUNS} -max_len=4096 ${work} ${KVF_CORPUS})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
