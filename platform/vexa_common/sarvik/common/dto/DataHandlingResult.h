#pragma once

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Number of records of each kind that a data-handling operation handled.
struct DataHandlingResult
{
    int userCount_ = 0;
    int guestCount_ = 0;
    int eventCount_ = 0;
    int uploadLogCount_ = 0;
    int worktimeCacheEntryCount_ = 0;
    int automatedReportLogCount_ = 0;
    int emailLogCount_ = 0;
    int vehicleCount_ = 0;
    int vehicleHistoryCount_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const DataHandlingResult& other) const
    {
        return std::tie(userCount_, guestCount_, eventCount_, uploadLogCount_, worktimeCacheEntryCount_,
                        automatedReportLogCount_, emailLogCount_, vehicleCount_, vehicleHistoryCount_)
            == std::tie(other.userCount_, other.guestCount_, other.eventCount_, other.uploadLogCount_,
                        other.worktimeCacheEntryCount_, other.automatedReportLogCount_, other.emailLogCount_,
                        other.vehicleCount_, other.vehicleHistoryCount_);
    }
    bool operator!=(const DataHandlingResult& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DataHandlingResult)
