#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <tuple>

namespace sarvik::common {

// A mail message with one optional attachment.
struct EmailMessage
{
    QString subject_;
    QString body_;
    QStringList attachmentNames_;
    QByteArray attachment_;

    bool operator==(const EmailMessage& other) const
    {
        return std::tie(subject_, body_, attachmentNames_, attachment_)
            == std::tie(other.subject_, other.body_, other.attachmentNames_, other.attachment_);
    }
    bool operator!=(const EmailMessage& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EmailMessage)
