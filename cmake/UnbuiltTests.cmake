# A test source that no registered test compiles, or a folder's tests.cmake
# that no list reads, would drop its tests from the suite without a word:
# porvane_add_test keeps what it was given, and the tests' folder fails its
# configure on what is left.

# porvane_unbuilt_tests(<folder> <built> <read> <out>): the tst_*.cpp files
# under folder that are not among the built sources and the tests.cmake
# files that are not among the lists read (absolute paths), sorted.
function(porvane_unbuilt_tests folder built read out)
  set(depends "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    # A new file configures again, at the next build.
    set(depends CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE sources ${depends} "${folder}/tst_*.cpp")
  file(GLOB_RECURSE lists ${depends} "${folder}/tests.cmake")
  set(unbuilt "")
  foreach(file IN LISTS sources)
    if(NOT file IN_LIST built)
      list(APPEND unbuilt "${file}")
    endif()
  endforeach()
  foreach(file IN LISTS lists)
    if(NOT file IN_LIST read)
      list(APPEND unbuilt "${file}")
    endif()
  endforeach()
  list(SORT unbuilt)
  set(${out} ${unbuilt} PARENT_SCOPE)
endfunction()

# porvane_keep_built_test(<sources>): notes the sources of a registered test
# and the list file that registered it; porvane_add_test calls it, a list
# that registers a test of its own with add_test too.
function(porvane_keep_built_test)
  foreach(source IN LISTS ARGN)
    get_filename_component(source "${source}" ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY PORVANE_BUILT_TEST_SOURCES "${source}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PORVANE_READ_TEST_LISTS "${CMAKE_CURRENT_LIST_FILE}")
endfunction()

# porvane_fail_on_unbuilt_tests(<folder>): fails the configure when a test
# source or a tests.cmake under folder was left out of the build.
function(porvane_fail_on_unbuilt_tests folder)
  get_property(built GLOBAL PROPERTY PORVANE_BUILT_TEST_SOURCES)
  get_property(read GLOBAL PROPERTY PORVANE_READ_TEST_LISTS)
  porvane_unbuilt_tests("${folder}" "${built}" "${read}" unbuilt)
  if(unbuilt)
    list(JOIN unbuilt "\n  " named)
    message(FATAL_ERROR "Not built, so their tests would not run: register each test source with "
                        "porvane_add_test (a room's in its tests.cmake, which its folder reads from layers.txt):\n  "
                        "${named}")
  endif()
endfunction()
