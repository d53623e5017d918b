#pragma once

#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/SMTPEncryptionType.h"
#include "sarvik/common/dto/SMTPSSLTolerance.h"
#include "sarvik/db/EntityType.h"

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Mail server settings. The backend masks password_ before serving it.
struct SMTPConnection
{
    QString host_;
    int port_ = 0;
    SMTPEncryptionType encryptionType_ = SMTPEncryptionType::Unencrypted;
    SMTPSSLTolerance sslTolerance_ = SMTPSSLTolerance::Strict;
    QString username_;
    QString password_;
    QString senderAddress_;
    QString senderName_;

    // The settings dialog's editing lock: the settings are no entity of
    // their own to lock.
    static LockableResource editingLock() { return {LockableResource::GuardKind, db::EntityType::CustomSetting, 1}; }

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const SMTPConnection& other) const
    {
        return std::tie(host_, port_, encryptionType_, sslTolerance_, username_, password_, senderAddress_, senderName_)
            == std::tie(other.host_, other.port_, other.encryptionType_, other.sslTolerance_, other.username_,
                        other.password_, other.senderAddress_, other.senderName_);
    }
    bool operator!=(const SMTPConnection& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::SMTPConnection)
