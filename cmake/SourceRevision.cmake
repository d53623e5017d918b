# PORVANE_SOURCE_REVISION: the first eight hexadecimal digits of the commit
# the sources were configured from, or "unknown" without git or a
# repository. -DPORVANE_SOURCE_REVISION=... on the command line wins (a
# build from an archive). A new commit configures again.
if(NOT DEFINED CACHE{PORVANE_SOURCE_REVISION})
  find_package(Git QUIET)
  set(_revision "unknown")
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=8 HEAD
                    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                    OUTPUT_VARIABLE _head OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _head_result ERROR_QUIET)
    if(_head_result EQUAL 0 AND _head MATCHES "^[0-9a-f]+$")
      set(_revision "${_head}")
      execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --absolute-git-dir
                      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                      OUTPUT_VARIABLE _git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(EXISTS "${_git_dir}/logs/HEAD")
        set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_git_dir}/logs/HEAD")
      endif()
    endif()
  endif()
  set(PORVANE_SOURCE_REVISION "${_revision}")
endif()
