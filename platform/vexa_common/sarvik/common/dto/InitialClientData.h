#pragma once

#include <QMetaType>
#include <QString>

namespace sarvik::common {

// What a client is handed when it first connects: the latest database schema.
struct InitialClientData
{
    QString latestSchemaXml_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const InitialClientData& other) const { return latestSchemaXml_ == other.latestSchemaXml_; }
    bool operator!=(const InitialClientData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::InitialClientData)
