# kv_add_program(LIBRARY name EXECUTABLE name FOLDER name DATABASE file
#                KEY_NAME name DEFAULT_DATA file DEFAULT_TOOL target
#                [LINK libraries...] [DEPENDS_LIST files...] [DBUS_SERVICE file])
#
# One program of the suite, from the folder it is called in:
# - the library LIBRARY of every source below the folder (pages in their
#   groups' folders included) but main.cpp, tests/ and fuzz/, its Designer
#   forms compiled with it, linked with LINK;
# - the executable EXECUTABLE of main.cpp, linked with the whole library (the
#   item transforms and pages register themselves and nothing calls them by
#   name), staged in the program folder programs/FOLDER;
# - the program folder's assets (targets LIBRARY_assets and LIBRARY_help):
#   assets/EXECUTABLE.mld, assets/defaults.ini and the help files
#   assets/help/*.chm;
# - the schema database DATABASE (target LIBRARY_schema) from assets/schema,
#   keyed with KEY_NAME of defaults.ini and versioned by assets/schema/VERSION;
# - the default data file DEFAULT_DATA (target LIBRARY_default_data), written
#   by the tool DEFAULT_TOOL from the schema database (DEPENDS_LIST: the other
#   files it reads);
# - with DBUS_SERVICE, the session bus's service file, from dbus/FILE.in;
# - with the tests, the suite LIBRARY_tests of tests/*.cpp (with the dialog
#   driver of the common-dialog library's tests), linked with the library,
#   the radio simulator and QTest, told PREFIX_PROGRAM_DIR (PREFIX: LIBRARY
#   in capitals) and PREFIX_EXECUTABLE, RADIOSIM_PROGRAM, and built after the
#   staged program.
# Sets in the caller: PREFIX_DIR (the program folder), PREFIX_ASSETS (the
# assets folder) and KV_PREFIX_LIBRARY (the whole library, to link it).
include_guard(GLOBAL)

function(kv_add_program)
  cmake_parse_arguments(PARSE_ARGV 0 KVP ""
    "LIBRARY;EXECUTABLE;FOLDER;DATABASE;KEY_NAME;DEFAULT_DATA;DEFAULT_TOOL;DBUS_SERVICE" "LINK;DEPENDS_LIST")
  if(KVP_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kv_add_program: unexpected arguments: ${KVP_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required LIBRARY EXECUTABLE FOLDER DATABASE KEY_NAME DEFAULT_DATA DEFAULT_TOOL)
    if(NOT KVP_${required})
      message(FATAL_ERROR "kv_add_program: ${required} is required")
    endif()
  endforeach()
  set(lib ${KVP_LIBRARY})
  set(exe ${KVP_EXECUTABLE})
  string(TOUPPER ${lib} prefix)
  set(src ${CMAKE_CURRENT_SOURCE_DIR})
  set(dir ${KV_STAGE_DIR}/${KVP_FOLDER})
  set(assets ${src}/assets)
  set(whole "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")

  # Every source below the program's folder, whatever folder it sits in.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^((tests|fuzz)/.*|main\\.cpp)$")
  list(TRANSFORM sources PREPEND ${src}/)
  add_library(${lib} STATIC ${sources})
  # The pages are laid out in Designer forms, compiled with the library.
  set_target_properties(${lib} PROPERTIES AUTOUIC ON)
  target_include_directories(${lib} PUBLIC ${src})
  target_link_libraries(${lib} PUBLIC ${KVP_LINK})
  kv_warnings(${lib})

  add_executable(${exe} main.cpp)
  target_link_libraries(${exe} PRIVATE ${whole})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  kv_warnings(${exe})
  # The session bus starts the program for an automation client when this
  # file is in a services folder of the bus (see the README).
  # Its Exec line names the program folder as @PREFIX_DIR@.
  if(KVP_DBUS_SERVICE)
    set(${prefix}_DIR ${dir})
    configure_file(${src}/dbus/${KVP_DBUS_SERVICE}.in ${dir}/${KVP_DBUS_SERVICE} @ONLY)
  endif()

  add_custom_target(${lib}_assets ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${assets}/${exe}.mld ${dir}/${exe}.mld
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${assets}/defaults.ini ${dir}/defaults.ini
    DEPENDS ${assets}/${exe}.mld ${assets}/defaults.ini
    COMMENT "Staging ${exe} assets")
  add_dependencies(${exe} ${lib}_assets)
  # The help files, one per interface language, named as the string table
  # names them.
  file(GLOB help_files CONFIGURE_DEPENDS ${assets}/help/*.chm)
  add_custom_target(${lib}_help ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help_files} ${dir}
    DEPENDS ${help_files}
    COMMENT "Staging ${exe} help files")
  add_dependencies(${exe} ${lib}_help)

  # A user's working copy of another schema version is replaced at start.
  file(GLOB schema_sql CONFIGURE_DEPENDS ${assets}/schema/*.sql)
  list(SORT schema_sql)
  kv_make_schema(TARGET ${lib}_schema OUTPUT ${dir}/${KVP_DATABASE}
    KEY_FILE ${assets}/defaults.ini KEY_NAME ${KVP_KEY_NAME}
    VERSION_FILE ${assets}/schema/VERSION
    SQL ${schema_sql})
  add_dependencies(${exe} ${lib}_schema)

  # The default data file, written by the program's own save run, so it
  # always matches the item layouts.
  add_custom_command(
    OUTPUT ${dir}/${KVP_DEFAULT_DATA}
    COMMAND $<TARGET_FILE:${KVP_DEFAULT_TOOL}> --program-folder ${dir} --out ${dir}/${KVP_DEFAULT_DATA}
    DEPENDS ${KVP_DEFAULT_TOOL} $<TARGET_FILE:${KVP_DEFAULT_TOOL}> ${dir}/${KVP_DATABASE} ${KVP_DEPENDS_LIST}
    COMMENT "Writing the default data file ${dir}/${KVP_DEFAULT_DATA}"
    VERBATIM)
  add_custom_target(${lib}_default_data ALL DEPENDS ${dir}/${KVP_DEFAULT_DATA})
  # The generators are named as dependencies too, so that a walk of the
  # targets a program needs finds them (kv_syntax_only_beyond).
  add_dependencies(${lib}_schema mkschema)
  add_dependencies(${lib}_default_data ${lib}_assets ${lib}_schema ${KVP_DEFAULT_TOOL})
  add_dependencies(${exe} ${lib}_default_data)

  if(KV_BUILD_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${src}/tests/*.cpp)
    kv_add_test_suite(${lib}_tests ${tests} ${PROJECT_SOURCE_DIR}/extensions/tests/DialogDriver.cpp)
    target_include_directories(${lib}_tests PRIVATE ${PROJECT_SOURCE_DIR}/extensions/tests)
    # Keys reach the pages as the window system delivers them (QTest); the
    # link tests drive the radio simulator.
    find_package(Qt6 REQUIRED COMPONENTS Test)
    target_link_libraries(${lib}_tests PRIVATE ${whole} radiosim Qt6::Test)
    target_compile_definitions(${lib}_tests PRIVATE
      ${prefix}_PROGRAM_DIR="${dir}"
      ${prefix}_EXECUTABLE="$<TARGET_FILE:${exe}>"
      RADIOSIM_PROGRAM="$<TARGET_FILE:radiosim_tool>")
    # Some tests run the staged program itself (which is built after its
    # assets, help files, database and default data).
    kv_suite_needs(${lib}_tests ${exe} radiosim_tool)
  endif()

  set(${prefix}_DIR ${dir} PARENT_SCOPE)
  set(${prefix}_ASSETS ${assets} PARENT_SCOPE)
  set(KV_${prefix}_LIBRARY ${whole} PARENT_SCOPE)
endfunction()
