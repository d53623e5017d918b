# cmake/UnbuiltTests.cmake and cmake/Layers.cmake in script mode, on a planted
# tree: a test source no test compiles and a tests.cmake no list reads are
# named, and nothing else, and one added after a project's configure fails
# its next build; a layers.txt gives its folders bottom to top, without its
# comments, top and allow lines.
#   cmake -DWORK=<empty folder> -DGENERATOR=<CMake generator> -P unbuilt_tests_test.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
include("${root}/cmake/UnbuiltTests.cmake")
include("${root}/cmake/Layers.cmake")

set(failures "")
macro(expect what got wanted)
  if(NOT "${got}" STREQUAL "${wanted}")
    list(APPEND failures "${what}: got [${got}], expected [${wanted}]")
  endif()
endmacro()

file(REMOVE_RECURSE "${WORK}")
foreach(file a/tst_Built.cpp a/tst_Forgotten.cpp a/Fixture.cpp a/tst_Helper.h rooms/x/tests.cmake
             rooms/x/tst_InX.cpp rooms/y/tests.cmake rooms/y/tst_InY.cpp)
  file(WRITE "${WORK}/${file}" "")
endforeach()
set(built "${WORK}/a/tst_Built.cpp" "${WORK}/rooms/x/tst_InX.cpp")
porvane_unbuilt_tests("${WORK}" "${built}" "${WORK}/rooms/x/tests.cmake" unbuilt)
expect("a forgotten source and an unread room" "${unbuilt}"
       "${WORK}/a/tst_Forgotten.cpp;${WORK}/rooms/y/tests.cmake;${WORK}/rooms/y/tst_InY.cpp")
list(APPEND built "${WORK}/a/tst_Forgotten.cpp" "${WORK}/rooms/y/tst_InY.cpp")
porvane_unbuilt_tests("${WORK}" "${built}" "${WORK}/rooms/x/tests.cmake;${WORK}/rooms/y/tests.cmake" unbuilt)
expect("everything built" "${unbuilt}" "")

porvane_layers("${CMAKE_CURRENT_LIST_DIR}/layers/backend_order/allowed.txt" folders)
expect("an order with a line of two and an allowed include" "${folders}" "store;sessions;users;devices")
porvane_layers("${CMAKE_CURRENT_LIST_DIR}/layers/backend_top/stale.txt" folders)
expect("an order with top lines" "${folders}" "store;users")

# A project that keeps the guard, built: a test source added after its
# configure fails the next build, which configures again.
set(project "${WORK}/project")
file(WRITE "${project}/CMakeLists.txt"
     "cmake_minimum_required(VERSION 3.25)\nproject(planted NONE)\ninclude(\"${root}/cmake/UnbuiltTests.cmake\")\n"
     "porvane_fail_on_unbuilt_tests(\"\${CMAKE_SOURCE_DIR}/tests\")\n")
file(MAKE_DIRECTORY "${project}/tests")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${project}" -B "${project}/build" -G "${GENERATOR}"
                RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE configure_error)
expect("the planted project's configure" "${configured}" "0")
file(WRITE "${project}/tests/tst_Added.cpp" "")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${project}/build"
                RESULT_VARIABLE built OUTPUT_VARIABLE build_output ERROR_VARIABLE build_output)
if(built EQUAL 0 OR NOT build_output MATCHES "tests/tst_Added.cpp")
  list(APPEND failures "a test source added after the configure: the build ended with ${built}:\n${build_output}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
