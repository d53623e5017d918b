/*
 * Defines the JSON form of a login provider, with separate flags for admins and users beside its
 * key and its data.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/LoginProvider.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto loginProviderFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, key_), SARVIK_JSON_FIELD(r, supportsAdmins_),
                     SARVIK_JSON_FIELD(r, supportsUsers_), SARVIK_JSON_FIELD(r, data_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::LoginProvider, loginProviderFields)
