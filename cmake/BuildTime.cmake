# What keeps the build short.
#
# Linking: with clang, lld where it is installed (KV_LLD), much faster than
# the default linker for the large sanitized test executables.
#
# Precompiled headers of the Qt-heavy targets (KV_PCH, on by default with
# clang): most of a translation unit's time goes to parsing and instantiating
# Qt's and the standard library's headers, the same in every file. Each
# target precompiles the headers its files use most, once; the files still
# include what they use, so a build without KV_PCH stays correct.
#   kv_precompile([TESTS] targets...)  the Qt headers (and with TESTS,
#                                      GoogleTest's) of the targets
include_guard(GLOBAL)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(kv_pch_default ON)
else()
  set(kv_pch_default OFF)
endif()
option(KV_PCH "Precompile the Qt headers of the Qt-heavy targets" ${kv_pch_default})

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_program(KV_LLD_PROGRAM ld.lld)
  if(KV_LLD_PROGRAM)
    set(kv_lld_default ON)
  else()
    set(kv_lld_default OFF)
  endif()
  option(KV_LLD "Link with lld" ${kv_lld_default})
  if(KV_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

set(KV_PCH_HEADERS
  <QString> <QStringList> <QByteArray> <QVariant> <QObject> <QFile> <QDir> <QFileInfo>
  <QTimer> <QElapsedTimer> <QLocale> <QRegularExpression> <QPointer>
  <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox>
  <QCheckBox> <QAction> <QMenu> <QKeyEvent> <QVBoxLayout> <QHBoxLayout> <QTreeWidget>
  <QToolBar>
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <utility> <vector>)

if(KV_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache caches the files built with a precompiled header only when told
  # to, and only a header built without its time stamp.
  add_compile_options(-Xclang -fno-pch-timestamp)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

function(kv_precompile)
  if(NOT KV_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 0 KVP "TESTS" "" "")
  set(headers ${KV_PCH_HEADERS})
  if(KVP_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  foreach(target IN LISTS KVP_UNPARSED_ARGUMENTS)
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()

# With Ninja, CMake 3.25 runs a target's moc step again only when a file it
# scanned before changes, so a source file added to a target (with the
# `#include "x.moc"` of a class declared in it) would find no moc output in
# an existing build tree. When a target's list of files changes, its moc
# step is made to run again.
function(kv_autogen_follows_sources dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(moc ${target} AUTOMOC)
    if(moc)
      get_target_property(bin ${target} BINARY_DIR)
      get_target_property(sources ${target} SOURCES)
      string(SHA1 files "${sources}")
      set(seen ${bin}/CMakeFiles/${target}_autogen.dir/sources.sha1)
      set(before "")
      if(EXISTS ${seen})
        file(READ ${seen} before)
      endif()
      if(NOT before STREQUAL files)
        file(REMOVE ${bin}/${target}_autogen/timestamp)
        file(WRITE ${seen} ${files})
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kv_autogen_follows_sources(${sub})
  endforeach()
endfunction()
if(CMAKE_GENERATOR MATCHES "Ninja")
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_autogen_follows_sources ${CMAKE_SOURCE_DIR})
endif()

# kv_moc_by_hand(target): moc over the target's QObject declarations, as
# AUTOMOC finds them (Q_OBJECT in a source file's header of the same name,
# or in the source file itself, which then ends with `#include "<name>.moc"`),
# as steps of their own in place of AUTOMOC's. AUTOMOC's step waits until
# every library the target links is built, so that the libraries (and the
# suites beside them) would compile one after another rather than at once.
# Called where the target is made; for targets without Designer forms. The
# files are read again when one changes (CMake runs anew), so that a file
# that gains or loses its QObject gains or loses its moc step.
function(kv_moc_by_hand target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  get_target_property(sources ${target} SOURCES)
  set(mocdir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(headers)
  foreach(src IN LISTS sources)
    get_filename_component(src ${src} ABSOLUTE)
    if(src MATCHES "\\.cpp$")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
      file(STRINGS ${src} qobject REGEX "^[ \t]*Q_OBJECT")
      if(qobject)
        get_filename_component(base ${src} NAME_WE)
        qt6_generate_moc(${src} ${mocdir}/${base}.moc TARGET ${target})
        target_sources(${target} PRIVATE ${mocdir}/${base}.moc)
        target_include_directories(${target} PRIVATE ${mocdir})
      endif()
      string(REGEX REPLACE "\\.cpp$" ".h" src ${src})
    endif()
    if(src MATCHES "\\.h$" AND EXISTS ${src} AND NOT src IN_LIST headers)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
      file(STRINGS ${src} qobject REGEX "^[ \t]*Q_OBJECT")
      if(qobject)
        list(APPEND headers ${src})
      endif()
    endif()
  endforeach()
  if(headers)
    qt6_wrap_cpp(mocs ${headers} TARGET ${target})
    target_sources(${target} PRIVATE ${mocs})
  endif()
  get_target_property(generated ${target} SOURCES)
  list(FILTER generated INCLUDE REGEX "^${mocdir}/|/moc_[^/]*\\.cpp$")
  if(generated)
    # A step shared by two targets in a folder waits for what both wait
    # for: with this target of no dependencies, for nothing.
    add_custom_target(${target}_moc DEPENDS ${generated})
  endif()
endfunction()

# The g++ check's tree (scripts/gcc-check.sh) is the run command's own: the
# programs, with what their build runs (the generators of the databases and
# default data files) and what they link, are compiled and linked for real;
# every other target (the suites, the tools, the benchmarks) is compiled
# through the launcher KV_SYNTAX_ONLY_LAUNCHER (scripts/syntax-only.sh: up to
# code generation) and linked through it with --link. So one build of the
# tree parses each file once.
#   kv_syntax_only_beyond(programs...)  after every target is defined
set(KV_SYNTAX_ONLY_LAUNCHER "" CACHE FILEPATH
    "Compiler launcher of the targets the programs do not need (empty: none)")

function(kv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kv_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kv_syntax_only_beyond)
  if(NOT KV_SYNTAX_ONLY_LAUNCHER)
    return()
  endif()
  # What the programs need: the targets they link or depend on, and theirs.
  set(needed)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue target)
    if(target IN_LIST needed)
      continue()
    endif()
    list(APPEND needed ${target})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
      get_target_property(value ${target} ${property})
      if(NOT value)
        continue()
      endif()
      # The names in generator expressions ($<LINK_LIBRARY:WHOLE_ARCHIVE,x>) too.
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${value}")
      foreach(name IN LISTS names)
        if(TARGET ${name})
          get_target_property(imported ${name} IMPORTED)
          get_target_property(aliased ${name} ALIASED_TARGET)
          if(NOT imported AND NOT aliased)
            list(APPEND queue ${name})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  kv_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target IN_LIST needed OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES
      CXX_COMPILER_LAUNCHER "${KV_SYNTAX_ONLY_LAUNCHER}"
      CXX_LINKER_LAUNCHER "${KV_SYNTAX_ONLY_LAUNCHER};--link")
  endforeach()
endfunction()
