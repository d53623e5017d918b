/*
 * Defines the JSON form of an SMTP connection: the host and port, the encryption type and SSL
 * tolerance, the user name and password for the login, and the address and name of the sender.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/SMTPConnection.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto sMTPConnectionFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, host_), SARVIK_JSON_FIELD(r, port_), SARVIK_JSON_FIELD(r, encryptionType_),
                     SARVIK_JSON_FIELD(r, sslTolerance_), SARVIK_JSON_FIELD(r, username_),
                     SARVIK_JSON_FIELD(r, password_), SARVIK_JSON_FIELD(r, senderAddress_),
                     SARVIK_JSON_FIELD(r, senderName_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::SMTPConnection, sMTPConnectionFields)
