/*
 * Defines the JSON form of the data a terminal is initialized with: a password hash, the time and
 * an authentication token.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalInitializationData.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalInitializationDataFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, passwordHash_), SARVIK_JSON_FIELD(r, time_),
                     SARVIK_JSON_FIELD(r, authToken_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalInitializationData, terminalInitializationDataFields)
