/*
 * Reads and saves automated report rules together with their schedules and links. Reading loads
 * whole kinds of record and then cuts them down to what the rules use or the reader may see, and
 * sanitizes the rest. Saving checks the kinds and the schedules against the store first, adds the
 * log entries of removed rules to the set, persists it, and then checks the touched rules as they
 * read back. All of that runs in one transaction that is committed last, so a rule check that
 * throws leaves the commit unreached.
 */
#include "sarvik/backend/attendance/private/AutomatedReportStore.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/settings/MailSink.h"
#include "sarvik/backend/attendance/private/SavedReportStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AutomatedReportLogEntry.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/ScheduledTask.h"

#include <QRegularExpression>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

// The selection goes by kind, so it brings in schedules of other tasks and reports of other people
// too; keepWhatRulesUse() has to narrow the result.
const BulkDataReader::Selection& automatedReportData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::AutomatedReportRule, EntityType::ScheduledTask, EntityType::Administrator,
         EntityType::SavedFilter},
        {RelationType::AutomatedReportRuleAdminsRelation, RelationType::ScheduledTaskAutomatedReportRelation,
         RelationType::SavedFilterAutomatedReportRulesRelation, RelationType::SavedFilterAdminRelation},
        common::EntityQueryMethod::Current};
    return selection;
}

// Both the check of what a save may hold and touchedRules() go by this list. A link type added
// here is accepted at once, and touchedRules() must then know which of its sides is the rule.
const QList<RelationType>& automatedRuleLinks()
{
    static const QList<RelationType> links{RelationType::AutomatedReportRuleAdminsRelation,
                                           RelationType::ScheduledTaskAutomatedReportRelation,
                                           RelationType::SavedFilterAutomatedReportRulesRelation};
    return links;
}

// For rules that break a requirement; sets with records that do not belong here are refused as
// InvalidData instead.
void refuseRule(const QString& text)
{
    throw APIException(APIException::InvalidOperation, text);
}

// Only the scheduled tasks, saved reports and their links of the rules stay.
void keepWhatRulesUse(DataSet& data, const QSet<int>& reports)
{
    QSet<int> tasks;
    // Starts from the visible reports and adds those that rules run, so a rule keeps its report
    // even when the reader would not see it otherwise.
    QSet<int> kept = reports;
    for (const auto& link : data.getRelations().value(RelationType::ScheduledTaskAutomatedReportRelation))
        tasks << link.firstId;
    for (const auto& link : data.getRelations().value(RelationType::SavedFilterAutomatedReportRulesRelation))
        kept << link.firstId;
    DataSet::EntitySet dropped;
    for (const auto& task : data.getEntities().value(EntityType::ScheduledTask)) {
        if (!tasks.contains(task->getId()))
            dropped << task;
    }
    for (const auto& report : data.getEntities().value(EntityType::SavedFilter)) {
        if (!kept.contains(report->getId()))
            dropped << report;
    }
    data.removeEntities(dropped);
    // The owner links of dropped reports go too, or they would name reports the set no longer
    // holds.
    DataSet::RelationSet links;
    for (const auto& link : data.getRelations().value(RelationType::SavedFilterAdminRelation)) {
        if (!kept.contains(link.firstId))
            links << link;
    }
    data.removeRelations(links);
}

// Only the schedules of automated reports are saved here.
void requireRuleSchedules(StoreEntityService& store, const DataSet& changes)
{
    QList<int> stored;
    for (const auto& task : changes.getEntities().value(EntityType::ScheduledTask)) {
        // A new schedule has no stored links to look at, so just the stored ones are checked.
        if (task->getId() > 0)
            stored << task->getId();
    }
    if (stored.isEmpty())
        return;
    // Must be asked before the set is persisted: afterwards a link in the set itself could make
    // another task's schedule look like a rule's.
    const auto rules =
        store.getRelationsOf(HandleType::ScheduledTaskAutomatedReportRelation_AutomatedReportRuleHandle, stored,
                             common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const int id : stored) {
        // A task that exists but has no rule belongs to something else. An id the store does not
        // find is not refused here.
        if (rules.value(id).isEmpty()
            && store.getById(EntityType::ScheduledTask, id, common::EntityQueryMethod::Current))
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Only the schedules of automated reports can be saved here."));
    }
}

// A removed rule's log entries are removed with it.
void removeLogsOf(StoreEntityService& store, DataSet& changes)
{
    // The entries are added to the caller's set, so this has to run before persistDataSet() for
    // them to go in the same transaction as the rule.
    QList<int> removed;
    for (const auto& rule : changes.getTaggedEntities().value(DataSet::deletedTag + db::AutomatedReportRule::typeName))
        if (rule->getId() > 0)
            removed << rule->getId();
    if (removed.isEmpty())
        return;
    DataSet::EntitySet entries;
    const auto logs = store.getRelationsOf(HandleType::AutomatedReportLogEntryRuleRelation_LogEntriesHandle, removed,
                                           common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& list : logs) {
        for (const auto& pair : list) {
            if (pair.first)
                entries << pair.first;
        }
    }
    if (!entries.isEmpty())
        changes.addEntities(entries, DataSet::deletedTag + db::AutomatedReportLogEntry::typeName);
}

// The stored ids of the rules the set creates, changes or links, removed ones left out.
QSet<int> touchedRules(const DataSet& changes, const QMap<EntityType, QMap<int, int>>& ids)
{
    // Translates a temporary id through the map persistDataSet() returned; an id without an entry
    // stands for itself. With -1 mapped to 57, -1 gives 57 and 12 stays 12.
    const auto storedId = [&ids](int id) { return ids.value(EntityType::AutomatedReportRule).value(id, id); };
    QSet<int> rules;
    for (const auto& rule : changes.filterDeleted(EntityType::AutomatedReportRule))
        rules << storedId(rule->getId());
    // A link alone also brings its rule in, since a change of recipients, schedule or report can
    // break a rule whose own fields stayed the same.
    for (const RelationType type : automatedRuleLinks()) {
        // The rule is the first side of the administrator link and the second side of the other
        // two.
        for (const auto& link : changes.getRelations().value(type))
            rules << storedId(type == RelationType::AutomatedReportRuleAdminsRelation ? link.firstId : link.secondId);
    }
    // Comes last, because a link of a removed rule may have put its id in above, and there is no
    // rule left to check.
    for (const auto& rule : changes.getTaggedEntities().value(DataSet::deletedTag + db::AutomatedReportRule::typeName))
        rules.remove(rule->getId());
    return rules;
}

// Expects a rule read back from the store, as the administrator and report counts and the schedule
// come from its links. The first requirement that fails throws.
void requireValidRule(const db::AutomatedReportRule& rule)
{
    // Outer blanks do not count and inner runs count as one, so "  A   B " has length 3. The
    // stored name itself is not changed.
    const int length = rule.getName().simplified().size();
    if (length < 2 || length > 50)
        refuseRule(QStringLiteral("Reports must have a name between 2 and 50 characters."));
    const QStringList addresses = AutomatedReportStore::customAddresses(rule);
    for (const QString& address : addresses) {
        if (!MailSink::isAddress(address))
            refuseRule(QStringLiteral("Invalid custom e-mail address: %1").arg(address));
    }
    // Refused just when all three are missing; a save path alone is enough.
    if (addresses.isEmpty() && rule.getAdministratorCount() == 0 && rule.getSavePath().isEmpty())
        refuseRule(QStringLiteral("Please provide at least one administrator, e-mail address or save path!"));
    if (!rule.getScheduledTask())
        refuseRule(QStringLiteral("The automated report has no schedule."));
    // Both none and several are refused.
    if (rule.getSavedFilterCount() != 1)
        refuseRule(QStringLiteral("An automated report runs exactly one saved report."));
}

} // namespace

QStringList AutomatedReportStore::customAddresses(const db::AutomatedReportRule& rule)
{
    // Skipping empty parts lets separators be combined: "one, two;three" gives three parts, and a
    // text of separators alone gives none.
    static const QRegularExpression separators(QStringLiteral("[ ,;]"));
    return rule.getCustomEmailAddresses().split(separators, Qt::SkipEmptyParts);
}

std::shared_ptr<DataSet> AutomatedReportStore::read(StoreEntityService& store,
                                                    const std::shared_ptr<db::Administrator>& reader,
                                                    const common::PrivilegeSet& privileges,
                                                    const QList<db::SavedFilterFilterType>& types)
{
    auto data = BulkDataReader::read(store, automatedReportData());
    // Comes before the sanitizing, so that works on the records that are really returned.
    keepWhatRulesUse(*data, SavedReportStore::visible(store, reader, privileges, types));
    APIDataSanitizer::sanitizeDataSet(*data, reader);
    return data;
}

void AutomatedReportStore::save(StoreEntityService& store, const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    // Saved reports and administrators may be linked to a rule, but a set that holds such records
    // themselves is refused.
    requireOnlyKinds(*changes, {EntityType::AutomatedReportRule, EntityType::ScheduledTask}, automatedRuleLinks(),
                     QStringLiteral("Only automated report rules can be saved here."));
    Transaction transaction(store.transactions());
    // Taken before the first lookup, so the schedule check, the log entries found and the final
    // rule check all belong to the same locked stretch.
    store.keepLockedInTransaction(QStringLiteral("automated-reports:save"));
    requireRuleSchedules(store, *changes);
    removeLogsOf(store, *changes);
    const auto ids = store.persistDataSet(changes);
    // The rules are checked as they are stored, links included.
    const QSet<int> rules = touchedRules(*changes, ids);
    // Reading the rules again gives their full link counts. The set may hold just the changed
    // links, so its own records could not show whether a rule still has a recipient.
    for (const auto& entity : store.getManyById(EntityType::AutomatedReportRule, QList<int>(rules.begin(), rules.end()),
                                                common::EntityQueryMethod::Current))
        requireValidRule(*std::static_pointer_cast<db::AutomatedReportRule>(entity));
    // Reached just when each touched rule passed; nothing may be checked after this.
    transaction.commit();
}

} // namespace sarvik::backend
