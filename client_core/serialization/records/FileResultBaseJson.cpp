/*
 * Defines the JSON form of a file result, in which the file's data travels together with its name,
 * language and metadata.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FileResultBase.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto fileResultBaseFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, name_), SARVIK_JSON_FIELD(r, language_), SARVIK_JSON_FIELD(r, data_),
                     SARVIK_JSON_FIELD(r, metaData_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::FileResultBase, fileResultBaseFields)
