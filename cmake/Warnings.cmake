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
# CTest, linked with the shared test entry point.
function(kv_add_test_suite name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kvtestmain)
  kv_warnings(${name})
  kv_precompile(TESTS ${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
