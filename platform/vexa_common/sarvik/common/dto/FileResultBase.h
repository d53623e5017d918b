#pragma once

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// A file a service produced: its name, language, contents and free-form metadata.
struct FileResultBase
{
    QString name_;
    QString language_;
    QByteArray data_;
    QMap<QString, QVariant> metaData_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const FileResultBase& other) const
    {
        return std::tie(name_, language_, data_, metaData_)
            == std::tie(other.name_, other.language_, other.data_, other.metaData_);
    }
    bool operator!=(const FileResultBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FileResultBase)
