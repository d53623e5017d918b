# porvane_layers(<layers.txt> <out>): the folders a layers.txt lists, bottom
# to top, as scripts/check-layers.py reads them: "#" starts a comment, names
# on one line stand beside each other, "top" and "allow" lines name no folder.
# The libraries and their tests read their rooms in this order from there.
function(porvane_layers file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(STRINGS "${file}" lines)
  set(folders "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^(allow|top)[ \t]")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" names "${line}")
    list(APPEND folders ${names})
  endforeach()
  if(NOT folders)
    message(FATAL_ERROR "${file} lists no folder")
  endif()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
