# Tests of one folder are built into one executable, several to a compiled
# unit: most of a test's compile time goes to the headers it includes, which
# a unit reads once. Each test stays its own ctest entry and its own process:
# the executable runs the test its first argument names.
#   bin/tests_sarvik_client_users card_list_page_test [QtTest options]
# A test is a unit's source in a namespace of its own (its file-local names,
# using-directives and QtTest main stay its own) after its includes at file
# scope. A test target is then an INTERFACE library that carries what the
# test needs (libraries, include folders, definitions, further sources) to
# the folder's executable; target_* calls on it use INTERFACE.

set(PORVANE_TEST_BATCH 8 CACHE STRING "Tests per compiled unit of a folder's test executable; 1 compiles each alone")
set(PORVANE_TEST_BATCH_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestBatchUnit.cmake")
set(PORVANE_TEST_BATCH_HEADER "${CMAKE_CURRENT_LIST_DIR}/pch/test_batch_unit.h")

# porvane_test_batch_name(<batch> <out>): the executable of the current
# folder's tests of that batch ("" for the folder's own).
function(porvane_test_batch_name batch out)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(batch)
    string(APPEND folder "_${batch}")
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# porvane_batch_test(<name> <batch> <sources> <libs> <command-out>)
# <batch> parts a folder's tests that cannot share an executable (other
# builds of the same library, say); "" for the folder's own.
function(porvane_batch_test name batch sources libs out)
  list(POP_FRONT sources main)
  get_filename_component(main "${main}" ABSOLUTE)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE Qt5::Test ${libs})
  foreach(source IN LISTS sources)
    get_filename_component(source "${source}" ABSOLUTE)
    target_sources(${name} INTERFACE "${source}")
  endforeach()
  get_directory_property(members PORVANE_TEST_BATCH_MEMBERS_${batch})
  if(NOT members)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL porvane_finish_test_batch [[${batch}]])")
  endif()
  set_property(DIRECTORY APPEND PROPERTY PORVANE_TEST_BATCH_MEMBERS_${batch} "${name}")
  set_property(DIRECTORY APPEND PROPERTY PORVANE_TEST_BATCH_SOURCES_${batch} "${main}")
  porvane_test_batch_name("${batch}" executable)
  set(${out} ${executable} ${name} PARENT_SCOPE)
endfunction()

# At the end of a folder: its tests' executable, its units made at build time
# from the tests' sources, and the table its main function dispatches on.
function(porvane_finish_test_batch key)
  get_directory_property(members PORVANE_TEST_BATCH_MEMBERS_${key})
  get_directory_property(sources PORVANE_TEST_BATCH_SOURCES_${key})
  porvane_test_batch_name("${key}" batch)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${batch}_units")
  set(declarations "")
  set(table "")
  set(units "")
  set(entries "")
  set(unit_sources "")
  list(LENGTH members count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET members ${i} name)
    list(GET sources ${i} source)
    string(APPEND declarations "namespace porvane_test_${name} { int main(int, char**); }\n")
    string(APPEND table "    {\"${name}\", porvane_test_${name}::main},\n")
    list(APPEND entries "${name}=${source}")
    list(APPEND unit_sources "${source}")
    list(LENGTH entries filled)
    if(filled EQUAL PORVANE_TEST_BATCH OR i EQUAL last)
      list(LENGTH units index)
      set(unit "${dir}/unit_${index}.cpp")
      string(REPLACE ";" "," joined "${entries}")
      add_custom_command(OUTPUT "${unit}"
        COMMAND "${CMAKE_COMMAND}" "-DOUT=${unit}" "-DENTRIES=${joined}" "-DHEADER=${PORVANE_TEST_BATCH_HEADER}"
                -P "${PORVANE_TEST_BATCH_SCRIPT}"
        DEPENDS ${unit_sources} "${PORVANE_TEST_BATCH_SCRIPT}"
        COMMENT "Test unit ${batch}/unit_${index}" VERBATIM)
      list(APPEND units "${unit}")
      set(entries "")
      set(unit_sources "")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT "${dir}/main.cpp" CONTENT [[
// Generated: runs the test its first argument names. A test that starts
// this program again as a child of its own is found by the name it left in
// the environment.
#include <cstdio>
#include <cstdlib>
#include <cstring>
@declarations@
int main(int argc, char** argv)
{
    static const struct {
        const char* name;
        int (*run)(int, char**);
    } tests[] = {
@table@    };
    if (argc > 1)
        for (const auto& test : tests)
            if (std::strcmp(argv[1], test.name) == 0) {
                setenv("PORVANE_TEST", test.name, 1);
                argv[1] = argv[0];
                return test.run(argc - 1, argv + 1);
            }
    if (const char* inherited = std::getenv("PORVANE_TEST"))
        for (const auto& test : tests)
            if (std::strcmp(inherited, test.name) == 0)
                return test.run(argc, argv);
    std::fprintf(stderr, "usage: %s <test> [QtTest options]; its tests:\n", argv[0]);
    for (const auto& test : tests)
        std::fprintf(stderr, "  %s\n", test.name);
    return 2;
}
]] @ONLY)
  set_source_files_properties(${units} "${dir}/main.cpp" PROPERTIES SKIP_AUTOGEN ON)
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  add_executable(${batch} ${units} "${dir}/main.cpp" ${sources})
  porvane_test_runtime(${batch})
  target_link_libraries(${batch} PRIVATE ${members})
  target_include_directories(${batch} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  porvane_test_code(${batch})
endfunction()
