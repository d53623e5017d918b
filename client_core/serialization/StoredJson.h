#pragma once

#include "porvane_client_core_export.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace sarvik::client::core::serialization {

// Whole JSON documents of one variant, as settings, saved filters and payloads
// are stored: {"value": <the variant's envelope>}.
class PORVANE_CLIENT_CORE_EXPORT StoredJson
{
public:
    // Throws what the envelope throws for a type it cannot carry.
    static QByteArray write(const QVariant& value);
    // A document that cannot be read (not JSON, a member of the wrong kind, a
    // type nothing serves) leaves value as it was and gives false; the failure
    // is logged as a warning naming what was read and why. The document itself
    // is never logged: it may hold passwords, password hashes or tokens.
    static bool read(const QByteArray& document, QVariant& value, const QString& what);
};

} // namespace sarvik::client::core::serialization
