/*
 * Defines the JSON form of one import error, which places the error by row and column and adds its
 * code and the invalid value.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/ImportErrorErrors.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto importErrorErrorsFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, row_), SARVIK_JSON_FIELD(r, column_), SARVIK_JSON_FIELD(r, code_),
                     SARVIK_JSON_FIELD(r, InvalidValue_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::ImportErrorErrors, importErrorErrorsFields)
