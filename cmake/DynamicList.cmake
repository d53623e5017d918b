# cmake -DNM=<nm> -DLIBRARY=<shared library> -DOUTPUT=<file> -P DynamicList.cmake
# Writes a linker dynamic list of every symbol in the library's dynamic
# symbol table, those it defines and those it needs.
execute_process(COMMAND "${NM}" -D --format=posix "${LIBRARY}"
  OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(text "{\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ @]+)")
    string(APPEND text "  \"${CMAKE_MATCH_1}\";\n")
  endif()
endforeach()
string(APPEND text "};\n")
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
