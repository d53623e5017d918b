/*
 * Describes one line of the upload log as a value struct of optional fields, plus an enum of the
 * sort keys. Each field can be read directly as an optional or through its getter, which turns it
 * into a QVariant by way of projectionValue. Row equality goes through tied(), so a new field
 * needs three additions: the member, its getter and its place in tied().
 */
#pragma once

#include "sarvik/db/ProjectionValue.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {

// Projection queries over upload logs: the row and ordering types their pages
// exchange with the services.
class UploadLogQuery
{
public:
    // One upload transaction of the upload log, with its log, controller and
    // operator. A controller removed since shows its name as "#name#id".
    struct getProjectionForUploadLogRow
    {
        std::optional<int> uploadLogId;
        // Held as a plain int, so the getter's QVariant contains an int too, and a reader has to
        // convert it to the enum.
        std::optional<int> uploadLogMethod; // an UploadLogMethod value
        std::optional<int> uploadLogStatus; // an UploadLogStatus value
        std::optional<int> uploadTransactionId;
        std::optional<QDateTime> transactionStarted;
        std::optional<QDateTime> transactionFinished;
        std::optional<QString> transactionMessage;
        std::optional<int> acuId;
        std::optional<QString> acuName;
        std::optional<QString> acuSerial;
        // Absent and false differ in the row, yet toBool() on the getter's result gives false for
        // both; isValid() tells them apart.
        std::optional<bool> acuDeleted;
        std::optional<int> adminId;
        std::optional<QString> adminUsername;
        std::optional<QString> adminFullName;
        // The counts are optional as well: a present 0 gives a valid QVariant holding 0, an absent
        // count an invalid one, although toInt() answers 0 for both.
        std::optional<int> changeCount;
        std::optional<int> successfulChangeCount;
        std::optional<int> failedChangeCount;

        QVariant getUploadLogId() const { return projectionValue(uploadLogId); }
        QVariant getUploadLogMethod() const { return projectionValue(uploadLogMethod); }
        QVariant getUploadLogStatus() const { return projectionValue(uploadLogStatus); }
        QVariant getUploadTransactionId() const { return projectionValue(uploadTransactionId); }
        QVariant getTransactionStarted() const { return projectionValue(transactionStarted); }
        QVariant getTransactionFinished() const { return projectionValue(transactionFinished); }
        QVariant getTransactionMessage() const { return projectionValue(transactionMessage); }
        QVariant getAcuId() const { return projectionValue(acuId); }
        QVariant getAcuName() const { return projectionValue(acuName); }
        QVariant getAcuSerial() const { return projectionValue(acuSerial); }
        QVariant getAcuDeleted() const { return projectionValue(acuDeleted); }
        QVariant getAdminId() const { return projectionValue(adminId); }
        QVariant getAdminUsername() const { return projectionValue(adminUsername); }
        QVariant getAdminFullName() const { return projectionValue(adminFullName); }
        QVariant getChangeCount() const { return projectionValue(changeCount); }
        QVariant getSuccessfulChangeCount() const { return projectionValue(successfulChangeCount); }
        QVariant getFailedChangeCount() const { return projectionValue(failedChangeCount); }

        // Builds a tuple of references without copying any strings; use it only while the row is
        // alive.
        auto tied() const
        {
            return std::tie(uploadLogId, uploadLogMethod, uploadLogStatus, uploadTransactionId, transactionStarted,
                            transactionFinished, transactionMessage, acuId, acuName, acuSerial, acuDeleted, adminId,
                            adminUsername, adminFullName, changeCount, successfulChangeCount, failedChangeCount);
        }
        // Two absent fields count as equal, so two default-constructed rows are equal, while an
        // absent message and an empty one are not.
        bool operator==(const getProjectionForUploadLogRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForUploadLogRow& other) const { return !(*this == other); }
    };
    // The numbers are written out, so reordering the lines changes nothing, but renumbering does
    // for code that keeps the int. Even is ascending and the next odd number descending: 8 sorts
    // by controller name upwards, 9 downwards.
    enum class getProjectionForUploadLogOrdering : int {
        uploadlog_method_Ascending = 0,
        uploadlog_method_Descending = 1,
        uploadlog_transactions_started_Ascending = 2,
        uploadlog_transactions_started_Descending = 3,
        uploadlog_transactions_finished_Ascending = 4,
        uploadlog_transactions_finished_Descending = 5,
        uploadlog_transactions_message_Ascending = 6,
        uploadlog_transactions_message_Descending = 7,
        uploadlog_transactions_acu_name_Ascending = 8,
        uploadlog_transactions_acu_name_Descending = 9,
        uploadlog_admin_username_Ascending = 10,
        uploadlog_admin_username_Descending = 11,
    };
};

} // namespace sarvik::db
