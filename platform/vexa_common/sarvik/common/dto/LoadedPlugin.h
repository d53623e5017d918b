#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Description of one loaded plug-in.
struct LoadedPlugin
{
    QString id_;
    QString name_;
    QString version_;
    QString buildNumber_;
    QString description_;
    QString tranContext_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const LoadedPlugin& other) const
    {
        return std::tie(id_, name_, version_, buildNumber_, description_, tranContext_)
            == std::tie(other.id_, other.name_, other.version_, other.buildNumber_, other.description_,
                        other.tranContext_);
    }
    bool operator!=(const LoadedPlugin& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::LoadedPlugin)
