#pragma once

#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
class AutomatedReportRule;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// The automated report dialog's data and its save.
class AutomatedReportStore
{
public:
    // Every rule with its schedule, every operator, the saved reports of the
    // types that the reader sees and those the rules run, with their owners,
    // and the rules' links to operators, schedules and saved reports.
    static std::shared_ptr<common::DataSet> read(StoreEntityService& store,
                                                 const std::shared_ptr<db::Administrator>& reader,
                                                 const common::PrivilegeSet& privileges,
                                                 const QList<db::SavedFilterFilterType>& types);
    // Rules, their schedules and their three links in one transaction. Each
    // rule as stored then must have a name of 2 to 50 characters, valid other
    // addresses, someone or somewhere to deliver to, one schedule and one
    // saved report (else InvalidOperation, with the dialog's texts); other
    // kinds of record, or schedules of other tasks, are refused (InvalidData).
    // A removed rule takes its log entries along. A refused save stores nothing.
    static void save(StoreEntityService& store, const std::shared_ptr<common::DataSet>& changes);
    // The other recipients' addresses as typed, split at blanks, commas and semicolons.
    static QStringList customAddresses(const db::AutomatedReportRule& rule);
};

} // namespace sarvik::backend
