# Checks of mkschema and of the kv_make_schema() build rule, run as
#   cmake -DMKSCHEMA=... -DDATA_DIR=... -DSCHEMA_CMAKE=... -DGENERATOR=...
#         -DCASE=<name> -DWORK_DIR=... -P SchemaTest.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var MKSCHEMA DATA_DIR SCHEMA_CMAKE GENERATOR CASE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(KEYS "${DATA_DIR}/keys.ini")
set(KEY_NAME Conventional/DatabasePassword)

# run(<expected exit code> <command...>): runs it, fails the test on another
# exit code, leaves its output in OUT and ERR.
macro(run expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE OUT ERROR_VARIABLE ERR)
  if(NOT rc STREQUAL "${expected}")
    message(FATAL_ERROR "exit ${rc} (expected ${expected}) from: ${ARGN}\nstdout: ${OUT}\nstderr: ${ERR}")
  endif()
endmacro()

function(expect_contains text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${part}' in:\n${text}")
  endif()
endfunction()

function(expect_equal actual expected what)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: got\n${actual}\nexpected\n${expected}")
  endif()
endfunction()

# The files of a folder, hidden ones included.
function(files_in dir out)
  file(GLOB names RELATIVE "${dir}" LIST_DIRECTORIES false "${dir}/*" "${dir}/.*")
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(SAMPLE_LIST "table Channels 2\ntable Zones 3\nuser_version 3\n")

if(CASE STREQUAL "BuildsFromSeveralFilesWithTheKey")
  set(db "${WORK_DIR}/not/yet/there/sample.kvd")
  run(0 "${MKSCHEMA}" --out "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME}
      "${DATA_DIR}/10_tables.sql" "${DATA_DIR}/20_data.sql")
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME})
  expect_equal("${OUT}" "${SAMPLE_LIST}" "tables of the new file")
  # Encrypted: neither the text nor the table names show in the file.
  file(READ "${db}" bytes HEX)
  string(HEX "Alpha" alpha)
  string(HEX "CREATE TABLE" create)
  string(FIND "${bytes}" "${alpha}" at1)
  string(FIND "${bytes}" "${create}" at2)
  if(NOT at1 EQUAL -1 OR NOT at2 EQUAL -1)
    message(FATAL_ERROR "the file is not encrypted")
  endif()
  # Another key does not open it; the key itself is never printed.
  run(1 "${MKSCHEMA}" --list "${db}" --key-file "${KEYS}" --key-name Trunked/DatabasePassword)
  expect_contains("${ERR}" "3031")
  string(FIND "${ERR}" "another-key" leaked)
  if(NOT leaked EQUAL -1)
    message(FATAL_ERROR "the key was printed: ${ERR}")
  endif()
  # Building again replaces the file.
  run(0 "${MKSCHEMA}" --out "${db}" --key-file "${KEYS}" --key-name Trunked/DatabasePassword
      "${DATA_DIR}/10_tables.sql" "${DATA_DIR}/20_data.sql" "${DATA_DIR}/more.sql")
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${KEYS}" --key-name Trunked/DatabasePassword)
  expect_equal("${OUT}" "table Channels 2\ntable Extras 1\ntable Zones 3\nuser_version 3\n" "tables after rebuilding")
  # The version file gives user_version; SQL that sets another one, and a
  # version file without one whole number from 1 up, are refused.
  set(plain "${WORK_DIR}/plain.sql")
  file(READ "${DATA_DIR}/10_tables.sql" tables)
  string(REPLACE "PRAGMA user_version = 3;" "" tables "${tables}")
  file(WRITE "${plain}" "${tables}")
  foreach(version_case "7|7|0|${plain}" "3|3|0|${DATA_DIR}/10_tables.sql" " 12\n|12|0|${plain}"
                       "5||1|${DATA_DIR}/10_tables.sql" "0||1|${plain}" "x1||1|${plain}" "-2||1|${plain}")
    string(REPLACE "|" ";" parts "${version_case}")
    list(GET parts 0 declared)
    list(GET parts 1 expected)
    list(GET parts 2 code)
    list(GET parts 3 tables_sql)
    file(WRITE "${WORK_DIR}/VERSION" "${declared}")
    file(SHA256 "${db}" before)
    run(${code} "${MKSCHEMA}" --out "${db}" --key-file "${KEYS}" --key-name Trunked/DatabasePassword
        --version-file "${WORK_DIR}/VERSION" "${tables_sql}" "${DATA_DIR}/20_data.sql")
    if(code EQUAL 0)
      run(0 "${MKSCHEMA}" --list "${db}" --key-file "${KEYS}" --key-name Trunked/DatabasePassword)
      expect_equal("${OUT}" "table Channels 2\ntable Zones 3\nuser_version ${expected}\n" "version file '${declared}'")
    else()
      file(SHA256 "${db}" after)
      expect_equal("${after}" "${before}" "the previous file after a refused version '${declared}'")
    endif()
  endforeach()
  expect_contains("${ERR}" "VERSION")
  run(2 "${MKSCHEMA}" --list "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME} --version-file "${WORK_DIR}/VERSION")
  # Wrong use.
  run(2 "${MKSCHEMA}" --out "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME})
  run(2 "${MKSCHEMA}" --out "${db}" --key-name ${KEY_NAME} "${DATA_DIR}/10_tables.sql")
  run(2 "${MKSCHEMA}" --out "${db}" --list "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME})
  run(2 "${MKSCHEMA}" --bogus --key-file "${KEYS}" --key-name ${KEY_NAME})

elseif(CASE STREQUAL "FailureKeepsThePreviousFile")
  set(dir "${WORK_DIR}/db")
  set(db "${dir}/sample.kvd")
  run(0 "${MKSCHEMA}" --out "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME}
      "${DATA_DIR}/10_tables.sql" "${DATA_DIR}/20_data.sql")
  file(SHA256 "${db}" good)
  # Each case: messages expected on stderr | key name | SQL files (lists
  # within a field are separated by commas).
  set(failing
    "bad.sql,line 3,3078|${KEY_NAME}|${DATA_DIR}/10_tables.sql,${DATA_DIR}/bad.sql"
    "missing.sql|${KEY_NAME}|${DATA_DIR}/10_tables.sql,${DATA_DIR}/missing.sql"
    "has no 'Conventional/NoSuchKey'|Conventional/NoSuchKey|${DATA_DIR}/10_tables.sql"
    "comma|Broken/DatabasePassword|${DATA_DIR}/10_tables.sql"
    "20_data.sql,3022|${KEY_NAME}|${DATA_DIR}/10_tables.sql,${DATA_DIR}/20_data.sql,${DATA_DIR}/20_data.sql")
  foreach(case IN LISTS failing)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 messages)
    list(GET parts 1 key_name)
    list(GET parts 2 sql)
    string(REPLACE "," ";" messages "${messages}")
    string(REPLACE "," ";" sql "${sql}")
    run(1 "${MKSCHEMA}" --out "${db}" --key-file "${KEYS}" --key-name ${key_name} ${sql})
    foreach(m IN LISTS messages)
      expect_contains("${ERR}" "${m}")
    endforeach()
    file(SHA256 "${db}" now)
    expect_equal("${now}" "${good}" "the previous file after a failure (${messages})")
    files_in("${dir}" names)
    expect_equal("${names}" "sample.kvd" "files left after a failure (${messages})")
  endforeach()
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${KEYS}" --key-name ${KEY_NAME})
  expect_equal("${OUT}" "${SAMPLE_LIST}" "tables of the kept file")

elseif(CASE STREQUAL "CMakeRuleRebuildsOnChange")
  set(src "${WORK_DIR}/src")
  set(bin "${WORK_DIR}/build")
  file(COPY "${DATA_DIR}/10_tables.sql" "${DATA_DIR}/20_data.sql" "${DATA_DIR}/keys.ini" DESTINATION "${src}")
  # Here the version file alone gives the version.
  file(READ "${src}/10_tables.sql" tables)
  string(REPLACE "PRAGMA user_version = 3;" "" tables "${tables}")
  file(WRITE "${src}/10_tables.sql" "${tables}")
  file(WRITE "${src}/VERSION" "3\n")
  file(WRITE "${src}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(SchemaRule NONE)
include(\"${SCHEMA_CMAKE}\")
add_executable(mkschema IMPORTED)
set_property(TARGET mkschema PROPERTY IMPORTED_LOCATION \"${MKSCHEMA}\")
kv_make_schema(TARGET sample_db OUTPUT data/sample.kvd KEY_FILE keys.ini KEY_NAME ${KEY_NAME}
               VERSION_FILE VERSION SQL 10_tables.sql 20_data.sql)
")
  set(db "${bin}/data/sample.kvd")
  run(0 "${CMAKE_COMMAND}" -S "${src}" -B "${bin}" -G "${GENERATOR}")
  run(0 "${CMAKE_COMMAND}" --build "${bin}")
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${src}/keys.ini" --key-name ${KEY_NAME})
  expect_equal("${OUT}" "${SAMPLE_LIST}" "first build")

  # Nothing changed: the file is not built again (a new build would differ
  # in every byte, the encryption being salted).
  file(SHA256 "${db}" first)
  run(0 "${CMAKE_COMMAND}" --build "${bin}")
  file(SHA256 "${db}" second)
  expect_equal("${second}" "${first}" "a build without changes")

  # A changed SQL file.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
  file(APPEND "${src}/20_data.sql" "INSERT INTO Channels (ZoneID, ChanName) VALUES (3, 'Charlie');\n")
  run(0 "${CMAKE_COMMAND}" --build "${bin}")
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${src}/keys.ini" --key-name ${KEY_NAME})
  expect_equal("${OUT}" "table Channels 3\ntable Zones 3\nuser_version 3\n" "after changing an SQL file")

  # A changed key.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
  file(WRITE "${src}/keys.ini" "[Conventional]\nDatabasePassword=fresh-key\n")
  run(0 "${CMAKE_COMMAND}" --build "${bin}")
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${src}/keys.ini" --key-name ${KEY_NAME})
  expect_equal("${OUT}" "table Channels 3\ntable Zones 3\nuser_version 3\n" "after changing the key")
  run(1 "${MKSCHEMA}" --list "${db}" --key-file "${DATA_DIR}/keys.ini" --key-name ${KEY_NAME})

  # A changed version.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
  file(WRITE "${src}/VERSION" "4\n")
  run(0 "${CMAKE_COMMAND}" --build "${bin}")
  run(0 "${MKSCHEMA}" --list "${db}" --key-file "${src}/keys.ini" --key-name ${KEY_NAME})
  expect_equal("${OUT}" "table Channels 3\ntable Zones 3\nuser_version 4\n" "after changing the version")

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
