/*
 * Holds the settings of one report or export request as plain fields with defaults, compared as a
 * whole by operator==. WorktimeReportParams derives from it and adds behaviour but no fields, so
 * this comparison covers that type too. A saved filter carries some of the fields; the rest keep
 * the values given here unless a caller sets them.
 */
#pragma once

#include "sarvik/common/dto/KulcsIncludedFiles.h"
#include "sarvik/common/dto/NexonBerWorktimeHandling.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/ReportColumn.h"
#include "sarvik/common/dto/ReportDebugLevel.h"
#include "sarvik/common/dto/ReportDocumentCount.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/dto/ReportUserIdentifier.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QTime>

#include <memory>
#include <tuple>

namespace sarvik::db {
// The fixed underlying type makes the enum complete here, so a QList can hold it without its full
// header.
enum class AttendanceRequestStatus : int;
}

namespace sarvik::common {

// A declaration is enough, as only a shared_ptr to it is kept.
class DataSet;

// Parameters of a worktime report or payroll export request. Copies share pendingDataSet_.
struct WorktimeReportParamsBase
{
    ReportTypes reportType_ = ReportTypes::None;
    bool skipCacheUpdate_ = false;
    // When departments are chosen, a filter read fills this with their members, sorted and without
    // duplicates.
    QList<int> userIds_;
    QList<int> departmentIds_; // set only when users are chosen by department
    QList<ReportColumn> reportColumns_;
    // For a relative period, the two dates are the result of the last count from the reference
    // day.
    QDate startDate_;
    QTime startTime_;
    QDate endDate_;
    QTime endTime_;
    ReportLevel requiredReportLevel_ = ReportLevel::None;
    // Null by default. Changes made through one copy of the parameters are seen by the others.
    std::shared_ptr<DataSet> pendingDataSet_;
    RelativeInterval relativeTimeInterval_;
    bool includeSummary_ = false;
    bool ignoreUnclosedDayRestrictions_ = false;
    ReportDocumentCount documentCount_ = ReportDocumentCount::Multiple;
    ReportDebugLevel debugLevel_ = ReportDebugLevel::None;
    ReportDebugLevel pipelineDebugLevel_ = ReportDebugLevel::None;
    ReportDebugLevel validationLevel_ = ReportDebugLevel::None;
    NexonBerWorktimeHandling nexonHandling_ = NexonBerWorktimeHandling::Assignment;
    bool nexonQuotationMarks_ = false;
    bool nexonGenerateFutureData_ = false;
    QList<int> dayOffTypeIds_;
    QList<db::AttendanceRequestStatus> dayOffStatuses_;
    bool dayOffSummaryUniteLines_ = false;
    // 0 is also what reading a filter gives when no period or profile is stored.
    int periodId_ = 0;
    int profileId_ = 0;
    // Plain numbers, stored in a filter as aux items rather than entities.
    QList<int> violationFilter_;
    QList<ReportColumn> calendarCellColumns_;
    QList<ReportColumn> calendarDetailColumns_;
    bool logaDeleteEvents_ = false;
    bool logaSimplified_ = false;
    ReportUserIdentifier userIdentifier_ = ReportUserIdentifier::UserID;
    bool kulcsDaysOffOnly_ = false;
    KulcsIncludedFiles kulcsFilesToExport_ = KulcsIncludedFiles::None; // a set of bits
    bool isSinglePage_ = false;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    // Both ties must list the same fields in the same order, and a new field has to be added to
    // both or a difference in it goes unnoticed. Lists compare in order, so users 3, 7 and 7, 3
    // differ. pendingDataSet_ compares by pointer: two data sets with equal content are still
    // different.
    bool operator==(const WorktimeReportParamsBase& other) const
    {
        return std::tie(reportType_, skipCacheUpdate_, userIds_, departmentIds_, reportColumns_, startDate_, startTime_,
                        endDate_, endTime_, requiredReportLevel_, pendingDataSet_, relativeTimeInterval_,
                        includeSummary_, ignoreUnclosedDayRestrictions_, documentCount_, debugLevel_,
                        pipelineDebugLevel_, validationLevel_, nexonHandling_, nexonQuotationMarks_,
                        nexonGenerateFutureData_, dayOffTypeIds_, dayOffStatuses_, dayOffSummaryUniteLines_, periodId_,
                        profileId_, violationFilter_, calendarCellColumns_, calendarDetailColumns_, logaDeleteEvents_,
                        logaSimplified_, userIdentifier_, kulcsDaysOffOnly_, kulcsFilesToExport_, isSinglePage_)
            == std::tie(other.reportType_, other.skipCacheUpdate_, other.userIds_, other.departmentIds_,
                        other.reportColumns_, other.startDate_, other.startTime_, other.endDate_, other.endTime_,
                        other.requiredReportLevel_, other.pendingDataSet_, other.relativeTimeInterval_,
                        other.includeSummary_, other.ignoreUnclosedDayRestrictions_, other.documentCount_,
                        other.debugLevel_, other.pipelineDebugLevel_, other.validationLevel_, other.nexonHandling_,
                        other.nexonQuotationMarks_, other.nexonGenerateFutureData_, other.dayOffTypeIds_,
                        other.dayOffStatuses_, other.dayOffSummaryUniteLines_, other.periodId_, other.profileId_,
                        other.violationFilter_, other.calendarCellColumns_, other.calendarDetailColumns_,
                        other.logaDeleteEvents_, other.logaSimplified_, other.userIdentifier_, other.kulcsDaysOffOnly_,
                        other.kulcsFilesToExport_, other.isSinglePage_);
    }
    bool operator!=(const WorktimeReportParamsBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

// Lets the record travel in a QVariant; the macro has to stand outside the namespace, after the
// complete type.
Q_DECLARE_METATYPE(sarvik::common::WorktimeReportParamsBase)
