/*
 * Defines the JSON form of a privilege set, in which the flag for all privileges travels beside
 * the levels and departments.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/PrivilegeSet.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto privilegeSetFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, hasAllPrivileges_), SARVIK_JSON_FIELD(r, levels_),
                     SARVIK_JSON_FIELD(r, departments_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::PrivilegeSet, privilegeSetFields)
