# Writes one compiled unit of a folder's tests (see TestBatches.cmake):
#   cmake -DOUT=<unit.cpp> -DENTRIES=<name>=<source>,... -DHEADER=<header> -P TestBatchUnit.cmake
# Each source's includes come first, at file scope, so that inside the
# test's namespace they are already read; the unit is rewritten only when it
# changes.
string(REPLACE "," ";" entries "${ENTRIES}")
set(content "// Generated from the tests' sources.\n#include \"${HEADER}\"\n")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "^[^=]*" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" source "${entry}")
  get_filename_component(folder "${source}" DIRECTORY)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  string(APPEND content "\n// ${source}\n")
  foreach(line IN LISTS includes)
    if(line MATCHES "\\.moc\"")
      continue()
    endif()
    # A quoted include next to the source is found from here by its path.
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(path "${folder}/${CMAKE_MATCH_1}")
      if(EXISTS "${path}")
        set(line "#include \"${path}\"")
      endif()
    endif()
    string(APPEND content "${line}\n")
  endforeach()
  # Q_DECLARE_METATYPE declares at file scope what the test names in its own.
  string(APPEND content "#undef Q_DECLARE_METATYPE\n"
                        "#define Q_DECLARE_METATYPE(TYPE) PORVANE_TEST_METATYPE(porvane_test_${name}, TYPE, __LINE__)\n"
                        "namespace porvane_test_${name} {\n"
                        "#include \"${source}\"\n"
                        "}\n"
                        "#undef Q_DECLARE_METATYPE\n"
                        "#define Q_DECLARE_METATYPE(TYPE) Q_DECLARE_METATYPE_IMPL(TYPE)\n")
endforeach()
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${content}" @ONLY)
