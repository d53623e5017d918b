# Build-wide settings and the helpers every target uses.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_INCLUDE_CURRENT_DIR OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

# Libraries and executables land in one folder so tests find the shared
# libraries without an rpath dance.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers need these sloppiness settings to stay cacheable.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
endif()

# gold links the several hundred test executables in about half the time
# of the default linker; without it the default one stays.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=gold" PORVANE_HAS_GOLD)
if(PORVANE_HAS_GOLD)
  add_link_options("-fuse-ld=gold")
endif()

include(GenerateExportHeader)
include(TestBatches)
include(UnbuiltTests)
include(Layers)

# The libraries compile their sources a batch at a time: most of a unit's
# time goes to the headers it includes, which a batch reads once. 0 turns it
# off, for a build that recompiles one file at a time.
set(PORVANE_UNITY_BATCH 16 CACHE STRING "Sources per unity unit of a library; 0 compiles them one by one")

# -Wsubobject-linkage is off: the unity units and the test batches include
# each source into one unit, and GCC then takes a source's file-local types
# for a header's, a warning about a second unit that never exists.
set(PORVANE_WARNINGS -Wall -Wextra -Wno-subobject-linkage)
# CI fails on any warning in our code, so that none comes back unseen.
if("$ENV{CI}" STREQUAL "true")
  set(porvane_werror_default ON)
else()
  set(porvane_werror_default OFF)
endif()
option(PORVANE_WERROR "Turn warnings in our code into errors (on by default under CI=true)" ${porvane_werror_default})
if(PORVANE_WERROR)
  list(APPEND PORVANE_WARNINGS -Werror)
endif()
set(PORVANE_QT_PCH "${CMAKE_CURRENT_LIST_DIR}/pch/qt_core_pch.h")
set(PORVANE_QT_WIDGETS_PCH "${CMAKE_CURRENT_LIST_DIR}/pch/qt_widgets_pch.h")
set(PORVANE_TEST_PCH "${CMAKE_CURRENT_LIST_DIR}/pch/test_core_pch.h")
set(PORVANE_TEST_WIDGETS_PCH "${CMAKE_CURRENT_LIST_DIR}/pch/test_widgets_pch.h")
set(PORVANE_PCH_ANCHOR "${CMAKE_CURRENT_LIST_DIR}/pch/pch_anchor.cpp")

# porvane_target_defaults(<target> [WIDGETS])
# Warnings, strict Qt string handling and a precompiled Qt header.
function(porvane_target_defaults target)
  cmake_parse_arguments(ARG "WIDGETS;NO_PCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${PORVANE_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER
                                               QT_NO_URL_CAST_FROM_STRING)
  if(NOT ARG_NO_PCH)
    if(ARG_WIDGETS)
      target_precompile_headers(${target} PRIVATE "${PORVANE_QT_WIDGETS_PCH}")
    else()
      target_precompile_headers(${target} PRIVATE "${PORVANE_QT_PCH}")
    endif()
  endif()
endfunction()

# porvane_add_library(<name> [STATIC] [WIDGETS] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library whose headers are included relative to its own folder. Unless
# STATIC, its sources are the object library <name>_objects, which holds the
# compile settings and usage requirements, and <name> is the shared library
# of those objects that the tests and benchmarks link. The program links the
# objects of every library itself (porvane_program_objects), so that it
# starts without loading and relocating any library of ours. Settings made
# after this call go to <name>_objects; links to porvane_library_links.
function(porvane_add_library name)
  cmake_parse_arguments(ARG "STATIC;WIDGETS;NO_PCH" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_STATIC)
    set(code ${name})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    set(code ${name}_objects)
    add_library(${code} OBJECT ${ARG_SOURCES})
    add_library(${name} SHARED)
    target_link_libraries(${name} PUBLIC ${code})
    porvane_library_links(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    # A library's calls to its own functions bind when it is linked, not at
    # every start of a test.
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
    set_property(GLOBAL APPEND PROPERTY PORVANE_OBJECT_LIBRARIES ${code})
  endif()
  generate_export_header(${code} BASE_NAME ${name} EXPORT_FILE_NAME "${CMAKE_CURRENT_BINARY_DIR}/export/${name}_export.h")
  target_include_directories(${code} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_BINARY_DIR}/export")
  set(flags)
  if(ARG_WIDGETS)
    list(APPEND flags WIDGETS)
  endif()
  if(ARG_NO_PCH)
    list(APPEND flags NO_PCH)
  endif()
  porvane_target_defaults(${code} ${flags})
  if(PORVANE_UNITY_BATCH GREATER 0)
    set_target_properties(${code} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PORVANE_UNITY_BATCH})
    # Compiled resources all define the same file-local names.
    foreach(source IN LISTS ARG_SOURCES)
      if(source MATCHES "/qrc_[^/]*\\.cpp$")
        set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()

# porvane_library_links(<name> [PUBLIC ...] [PRIVATE ...])
# Links a library made by porvane_add_library (not STATIC): its objects get
# the object form of the libraries of ours (their usage requirements, and
# the program their objects), its shared library their shared libraries.
function(porvane_library_links name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  foreach(scope PUBLIC PRIVATE)
    set(objects)
    foreach(lib IN LISTS ARG_${scope})
      if(TARGET ${lib}_objects)
        list(APPEND objects ${lib}_objects)
      else()
        list(APPEND objects ${lib})
      endif()
    endforeach()
    target_link_libraries(${name}_objects ${scope} ${objects})
    target_link_libraries(${name} ${scope} ${ARG_${scope}})
  endforeach()
endfunction()

# porvane_program_objects(<target>)
# Links into the target the objects of every library defined so far, and
# only the outside libraries it calls (--as-needed). They come in the order
# the libraries were defined, each after those it uses, so that static
# registrations run in the order they did when the libraries loaded.
function(porvane_program_objects target)
  get_property(objects GLOBAL PROPERTY PORVANE_OBJECT_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${objects})
  target_link_options(${target} PRIVATE "LINKER:--as-needed")
endfunction()

# porvane_serve_module(<program> <library>)
# The program exports (only) the symbols of its own that the library, which
# it loads at run time, uses or also defines, so that the library binds to
# the program's code and data rather than to copies of its own.
function(porvane_serve_module program library)
  set(list "${CMAKE_CURRENT_BINARY_DIR}/${library}.dynamic-list")
  add_custom_command(OUTPUT "${list}"
    COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DLIBRARY=$<TARGET_FILE:${library}>" "-DOUTPUT=${list}"
            -P "${PROJECT_SOURCE_DIR}/cmake/DynamicList.cmake"
    DEPENDS ${library} "${PROJECT_SOURCE_DIR}/cmake/DynamicList.cmake"
    VERBATIM)
  add_custom_target(${library}_dynamic_list DEPENDS "${list}")
  add_dependencies(${program} ${library}_dynamic_list)
  target_link_options(${program} PRIVATE "LINKER:--dynamic-list=${list}")
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS "${list}")
endfunction()

# porvane_links_widgets(<target> <out>)
# Whether the target gets Qt Widgets' usage requirements (QT_WIDGETS_LIB),
# from its own links or through the libraries it links publicly. Every
# target must be defined by then.
function(porvane_links_widgets target out)
  set(found OFF)
  set(seen)
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<" OR item IN_LIST seen OR NOT TARGET "${item}")
      continue()
    endif()
    list(APPEND seen "${item}")
    if(item STREQUAL "Qt5::Widgets")
      set(found ON)
      break()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# porvane_test_pch_anchors(<prefix>)
# The tests' (or the benchmarks') shared precompiled headers, made with the
# folder's compile options: <prefix>_pch without widgets and
# <prefix>_pch_widgets with them, for porvane_test_code below.
function(porvane_test_pch_anchors prefix)
  foreach(kind core widgets)
    if(kind STREQUAL "core")
      set(anchor ${prefix}_pch)
      set(header "${PORVANE_TEST_PCH}")
      set(qt_library Qt5::Core)
    else()
      set(anchor ${prefix}_pch_widgets)
      set(header "${PORVANE_TEST_WIDGETS_PCH}")
      set(qt_library Qt5::Widgets)
    endif()
    add_library(${anchor} STATIC "${PORVANE_PCH_ANCHOR}")
    target_link_libraries(${anchor} PRIVATE ${qt_library})
    # QtNetwork's headers without its QT_NETWORK_LIB.
    target_include_directories(${anchor} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt5::Network,INTERFACE_INCLUDE_DIRECTORIES>)
    porvane_target_defaults(${anchor} NO_PCH)
    target_precompile_headers(${anchor} PRIVATE "${header}")
  endforeach()
  set(PORVANE_TEST_PCH_PREFIX ${prefix} PARENT_SCOPE)
endfunction()

# porvane_test_code(<target>)
# Tests, benchmarks and their fixture libraries: the defaults and the shared
# precompiled header of the folder's kind (with widgets when the target gets
# them) instead of one each. The headers leave QtTest out and the anchors
# define no more than every user does, since GCC refuses a precompiled header
# made with a macro its user lacks; such a refusal fails the build rather
# than slowing it. The units that AUTOMOC leaves empty do without it: loading
# it would be their whole cost.
function(porvane_test_code target)
  porvane_target_defaults(${target} NO_PCH)
  target_compile_options(${target} PRIVATE -Werror=invalid-pch)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # Once every library is defined, fixtures later in the tree included (a
  # deferred call reads its arguments when it runs, hence the EVAL).
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
    CALL porvane_reuse_test_pch [[${target}]] [[${PORVANE_TEST_PCH_PREFIX}]])")
endfunction()

function(porvane_reuse_test_pch target prefix)
  porvane_links_widgets(${target} widgets)
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM ${prefix}_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM ${prefix}_pch)
  endif()
endfunction()

# Every test executable waits at its end for its threads to settle, so that
# LeakSanitizer's check at exit does not meet a thread still ending, reads
# English's plural forms as the program does, and keeps its settings apart.
set(PORVANE_TEST_RUNTIME "${CMAKE_SOURCE_DIR}/tests/support/ThreadsSettleAtExit.cpp"
  "${CMAKE_SOURCE_DIR}/tests/support/EnglishPluralForms.cpp" "${CMAKE_SOURCE_DIR}/tests/support/OwnSettingsFolder.cpp")
# Compiled once, linked into each.
function(porvane_test_runtime target)
  if(NOT TARGET porvane_test_runtime)
    add_library(porvane_test_runtime OBJECT ${PORVANE_TEST_RUNTIME})
    target_link_libraries(porvane_test_runtime PRIVATE Qt5::Core)
    set_target_properties(porvane_test_runtime PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  target_link_libraries(${target} PRIVATE porvane_test_runtime)
endfunction()

# porvane_snake_case(<out> <CamelName>): the ctest name part of a test whose
# source is tst_<CamelName>.cpp (RelationIndex -> relation_index).
function(porvane_snake_case out camel)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" snake "${camel}")
  string(TOLOWER "${snake}" snake)
  set(${out} "${snake}" PARENT_SCOPE)
endfunction()

# porvane_add_test(<name> SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s] [BATCH b] [SOLO] [UNREGISTERED])
# A QtTest test registered with ctest, run without a display: built into its
# folder's test executable (TestBatches.cmake) or that of the folder's batch
# b, or SOLO into one of its own for a test that must be built alone (one
# that specializes a library's templates in the library's namespace, or that
# the build must order after another target). UNREGISTERED builds it only:
# the caller registers its runs with the command it noted.
function(porvane_add_test name)
  cmake_parse_arguments(ARG "SOLO;UNREGISTERED" "TIMEOUT;BATCH" "SOURCES;LIBS;LABELS" ${ARGN})
  porvane_keep_built_test(${ARG_SOURCES})
  if(ARG_SOLO)
    add_executable(${name} ${ARG_SOURCES})
    porvane_test_runtime(${name})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
    porvane_test_code(${name})
    set(command ${name})
  else()
    porvane_batch_test(${name} "${ARG_BATCH}" "${ARG_SOURCES}" "${ARG_LIBS}" command)
  endif()
  set_property(GLOBAL PROPERTY PORVANE_TEST_COMMAND_${name} "${command}")
  porvane_skips_when_every_case_skipped()
  if(ARG_UNREGISTERED)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${command})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false"
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}")
  if("postgres" IN_LIST ARG_LABELS)
    porvane_postgres_skips(${name})
  endif()
endfunction()

# porvane_skips_when_every_case_skipped()
# At the end of the calling folder, each test registered there, by
# porvane_add_test or by add_test itself, is reported skipped, not passed,
# when every one of its cases skipped: QtTest counts initTestCase and
# cleanupTestCase among the passed, so its totals then show at most two
# passed and some skipped. Only while nothing failed.
function(porvane_skips_when_every_case_skipped)
  get_property(deferred DIRECTORY PROPERTY PORVANE_SKIP_RULE_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY PORVANE_SKIP_RULE_DEFERRED ON)
    cmake_language(DEFER CALL porvane_apply_skip_rule)
  endif()
endfunction()

function(porvane_apply_skip_rule)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY SKIP_REGULAR_EXPRESSION
      "Totals: [0-2] passed, 0 failed, [1-9][0-9]* skipped")
  endforeach()
endfunction()

# porvane_postgres_skips(<test>)
# A PostgreSQL run that could not reach or create its database says
# "PostgreSQL NOT TESTED"; ctest then reports it as skipped rather than
# passed, and scripts/test.sh fails under CI=true. Only while nothing failed
# (QtTest's totals; "." spans lines here), so a skip never hides a failure.
function(porvane_postgres_skips test)
  set_tests_properties(${test} PROPERTIES
    SKIP_REGULAR_EXPRESSION "PostgreSQL NOT TESTED.*Totals: [0-9]+ passed, 0 failed")
endfunction()

# porvane_identity_provider_skips(<test> ...)
# A test that runs the OpenID Connect provider of tests/support and finds it
# missing says "Identity provider NOT TESTED"; ctest then reports it as
# skipped (label identity_provider), and scripts/test.sh fails under CI=true.
function(porvane_identity_provider_skips)
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY LABELS identity_provider)
    set_property(TEST ${test} APPEND PROPERTY SKIP_REGULAR_EXPRESSION
      "Identity provider NOT TESTED.*Totals: [0-9]+ passed, 0 failed")
  endforeach()
endfunction()

# porvane_add_benchmark(<name> SOURCES ... LIBS ...)
# Benchmarks are built with everything and run by hand, offscreen unless
# QT_QPA_PLATFORM names a platform (BenchOffscreen.cpp); see docs/benchmarks.md.
function(porvane_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Compiled once, linked into each.
  if(NOT TARGET porvane_bench_offscreen)
    add_library(porvane_bench_offscreen OBJECT "${CMAKE_SOURCE_DIR}/benchmarks/BenchOffscreen.cpp")
    target_link_libraries(porvane_bench_offscreen PRIVATE Qt5::Core)
    set_target_properties(porvane_bench_offscreen PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    porvane_target_defaults(porvane_bench_offscreen NO_PCH)
  endif()
  target_link_libraries(${name} PRIVATE porvane_bench_offscreen ${ARG_LIBS})
  porvane_test_code(${name})
endfunction()

# porvane_add_store_test(<name> SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s] [BATCH b] [SOLO] [POSTGRES_ONLY])
# A test that runs against the store: registered twice, on SQLite and, with
# the label postgres, on the PostgreSQL server that scripts/test.sh starts
# (VEXA_TEST_STORE=postgres). Without a server, or when its database cannot
# be created, that run skips loudly and ctest reports it as skipped. A test
# of what only PostgreSQL does (POSTGRES_ONLY) has the second run alone.
function(porvane_add_store_test name)
  cmake_parse_arguments(ARG "POSTGRES_ONLY" "TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(only)
  if(ARG_POSTGRES_ONLY)
    set(only UNREGISTERED)
  endif()
  porvane_add_test(${name} ${ARG_UNPARSED_ARGUMENTS} TIMEOUT ${ARG_TIMEOUT} ${only})
  get_property(command GLOBAL PROPERTY PORVANE_TEST_COMMAND_${name})
  add_test(NAME ${name}_postgres COMMAND ${command})
  set_tests_properties(${name}_postgres PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;VEXA_TEST_STORE=postgres"
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "postgres")
  porvane_postgres_skips(${name}_postgres)
endfunction()

# porvane_threaded_run(<test> <function>...)
# The test's functions that follow device events run a second time, as
# <test>_threaded (and <test>_threaded_postgres beside a PostgreSQL run),
# with every backend they make storing what the devices report on the device
# writer's own thread, as the program does, also under a clock the test moves
# (VEXA_TEST_DEVICE_WRITER=thread). Each function waits for what it reads.
function(porvane_threaded_run name)
  get_property(command GLOBAL PROPERTY PORVANE_TEST_COMMAND_${name})
  if(NOT command)
    message(FATAL_ERROR "porvane_threaded_run: no test ${name} is registered before it")
  endif()
  get_test_property(${name} TIMEOUT timeout)
  get_test_property(${name} LABELS labels)
  add_test(NAME ${name}_threaded COMMAND ${command} ${ARGN})
  set_tests_properties(${name}_threaded PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;VEXA_TEST_DEVICE_WRITER=thread"
    TIMEOUT ${timeout}
    LABELS "${labels};threaded")
  if(TEST ${name}_postgres)
    add_test(NAME ${name}_threaded_postgres COMMAND ${command} ${ARGN})
    set_tests_properties(${name}_threaded_postgres PROPERTIES
      ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;VEXA_TEST_STORE=postgres;VEXA_TEST_DEVICE_WRITER=thread"
      TIMEOUT ${timeout}
      LABELS "postgres;threaded")
    porvane_postgres_skips(${name}_threaded_postgres)
  endif()
endfunction()
