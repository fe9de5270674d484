# kv_make_schema(TARGET name OUTPUT path KEY_FILE ini KEY_NAME name
#                VERSION_FILE file SQL files...)
#
# Builds an encrypted database with the mkschema tool: OUTPUT is created
# afresh from the SQL files (run in the order given, in one transaction),
# keyed with the value that KEY_FILE (an INI file) holds under KEY_NAME, for
# instance Conventional/DatabasePassword, and given the schema version that
# VERSION_FILE declares (one whole number) as its user_version. The target
# TARGET is part of ALL; the file is built again whenever an SQL file, the
# key file, the version file or mkschema itself changes. Relative SQL,
# KEY_FILE and VERSION_FILE paths are taken from the current source folder,
# a relative OUTPUT from the current binary folder.
include_guard(GLOBAL)

function(kv_make_schema)
  cmake_parse_arguments(PARSE_ARGV 0 KVS "" "TARGET;OUTPUT;KEY_FILE;KEY_NAME;VERSION_FILE" "SQL")
  if(KVS_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kv_make_schema: unexpected arguments: ${KVS_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required TARGET OUTPUT KEY_FILE KEY_NAME VERSION_FILE SQL)
    if(NOT KVS_${required})
      message(FATAL_ERROR "kv_make_schema: ${required} is required")
    endif()
  endforeach()

  cmake_path(ABSOLUTE_PATH KVS_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE OUTPUT_VARIABLE out)
  cmake_path(ABSOLUTE_PATH KVS_KEY_FILE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE key_file)
  cmake_path(ABSOLUTE_PATH KVS_VERSION_FILE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE version_file)
  set(sql_files)
  foreach(sql IN LISTS KVS_SQL)
    cmake_path(ABSOLUTE_PATH sql BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE sql_abs)
    list(APPEND sql_files "${sql_abs}")
  endforeach()

  add_custom_command(
    OUTPUT "${out}"
    COMMAND $<TARGET_FILE:mkschema> --out "${out}" --key-file "${key_file}" --key-name "${KVS_KEY_NAME}"
            --version-file "${version_file}" ${sql_files}
    DEPENDS ${sql_files} "${key_file}" "${version_file}" $<TARGET_FILE:mkschema>
    COMMENT "Building database ${out}"
    VERBATIM)
  add_custom_target(${KVS_TARGET} ALL DEPENDS "${out}")
endfunction()
