#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Outcome of a worktime calculation: success, the error and the pipeline step it stopped at.
struct WorktimeMeta
{
    bool successful_ = false;
    QString errorMessage_;
    QString pipelineStep_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const WorktimeMeta& other) const
    {
        return std::tie(successful_, errorMessage_, pipelineStep_)
            == std::tie(other.successful_, other.errorMessage_, other.pipelineStep_);
    }
    bool operator!=(const WorktimeMeta& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorktimeMeta)
