#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// An automated report run announced by the background-task signals; both texts are the backend's.
struct AutomatedReportTask
{
    QString name_;
    QString description_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const AutomatedReportTask& other) const
    {
        return std::tie(name_, description_) == std::tie(other.name_, other.description_);
    }
    bool operator!=(const AutomatedReportTask& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AutomatedReportTask)
