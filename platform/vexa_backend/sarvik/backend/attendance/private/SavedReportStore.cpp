/*
 * Decides which stored reports an operator sees and may change, loads the visible ones, and saves
 * changes after checking them. Ownership and sharing live in relations, not in the report, so
 * reading and saving both build a ReportSharing from freshly read data and ask it. load filters
 * the reports before it merges in the users and departments. persist checks the change set against
 * the stored state inside a transaction and writes last, so one refused item keeps the rest from
 * being stored too.
 */
#include "sarvik/backend/attendance/private/SavedReportStore.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/attendance/WorktimeReadScope.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using db::EntityType;
using db::RelationType;
using db::SavedFilter;

namespace {

// Group membership is read along with the sharing links, because ReportSharing needs it to tell
// whether a shared report reaches the operator.
const BulkDataReader::Selection& savedReportData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::SavedFilter, EntityType::AdminGroup, EntityType::Administrator},
        {RelationType::SavedFilterAdminRelation, RelationType::SavedFilterAdminGroupRelation,
         RelationType::AdminGroupRelation},
        common::EntityQueryMethod::Current};
    return selection;
}

// The report subjects the dialog offers: the users and departments the
// reader reads, with the department tree and its members; and who
// administers those departments, for the warning that a shared report's
// readers may see less of it. Also what the report parameters choose
// from: the profiles with their users and balance periods, the day-off types.
const BulkDataReader::Selection& subjectData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::User, EntityType::Department, EntityType::WorktimeProfile, EntityType::BalancePeriod,
         EntityType::DayOffType},
        {RelationType::DepartmentUserRelation, RelationType::DepartmentParentRelation,
         RelationType::DepartmentAdministratorsRelation, RelationType::UserWorktimeProfileRelation,
         RelationType::BalancePeriodWorktimeProfileRelation},
        common::EntityQueryMethod::All};
    return selection;
}

constexpr int MaxReportNameLength = 100;

bool hasFullReportAccess(const common::PrivilegeSet& privileges)
{
    return common::getAccessLevel(privileges, common::Privilege::of<common::IBasicReportsPage>())
        == db::AdminPrivilegeAccessLevel::FullAccess;
}

[[noreturn]] void denyReportChange()
{
    throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);
}

// Who owns each stored report and whom it is shared with, as one operator sees them.
class ReportSharing
{
public:
    // In the sharing links firstId is the report; in AdminGroupRelation it is the administrator,
    // and secondId the group. _owners holds one entry per report, so of several owner links the
    // last one read counts, whereas _groups keeps them side by side.
    ReportSharing(const DataSet& data, int operatorId, bool full) : _operatorId(operatorId), _full(full)
    {
        const auto& links = data.getRelations();
        for (const auto& link : links.value(RelationType::SavedFilterAdminRelation))
            _owners.insert(link.firstId, link.secondId);
        for (const auto& link : links.value(RelationType::SavedFilterAdminGroupRelation))
            _groups.insert(link.firstId, link.secondId);
        for (const auto& link : links.value(RelationType::AdminGroupRelation)) {
            if (link.firstId == operatorId)
                _operatorGroups << link.secondId;
        }
    }

    bool owns(const SavedFilter& report) const { return _owners.value(report.getId()) == _operatorId; }
    // The order sets the precedence: the owner sees the report in any case, a private one is then
    // closed to everyone else, full access included, and one without groups is open to all. For a
    // report shared with groups 3 and 5, membership in 5 is enough.
    bool sees(const SavedFilter& report) const
    {
        if (owns(report))
            return true;
        if (report.getIsPrivate())
            return false;
        const QList<int> groups = _groups.values(report.getId());
        return _full || groups.isEmpty()
            || std::any_of(groups.begin(), groups.end(), [this](int group) { return _operatorGroups.contains(group); });
    }
    // Full access covers whatever the operator sees, which leaves out other operators' private
    // reports. Without it, the operator edits private reports of their own and no shared ones.
    bool edits(const SavedFilter& report) const
    {
        return sees(report) && (_full || (report.getIsPrivate() && owns(report)));
    }

private:
    const int _operatorId;
    const bool _full;
    QHash<int, int> _owners;
    QMultiHash<int, int> _groups;
    QSet<int> _operatorGroups;
};

// Tags are matched by prefix, so a tag that begins with the prefix and goes on with more text
// counts as well.
template <typename Item>
bool isTaggedReportChange(const QMap<QString, QSet<Item>>& tagged, const QString& prefix, const Item& item)
{
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(prefix) && it.value().contains(item))
            return true;
    }
    return false;
}

// The links of the reports the set keeps go with them; the others leave.
void keepVisibleReports(DataSet& data, const QSet<int>& kept)
{
    // The sharing links go too, since a link left behind would still carry the id of a hidden
    // report.
    DataSet::EntitySet others;
    for (const auto& report : data.getEntities().value(EntityType::SavedFilter)) {
        if (!kept.contains(report->getId()))
            others << report;
    }
    data.removeEntities(others);
    DataSet::RelationSet links;
    for (const RelationType type :
         {RelationType::SavedFilterAdminRelation, RelationType::SavedFilterAdminGroupRelation})
        for (const auto& link : data.getRelations().value(type)) {
            if (!kept.contains(link.firstId))
                links << link;
        }
    data.removeRelations(links);
}

QSet<int> reportsRunByRules(StoreEntityService& store, const QList<int>& reports)
{
    // In this relation firstId is the report, so the result is the subset of the given reports
    // that at least one rule uses.
    QSet<int> used;
    for (const auto& link : BulkDataReader::relationsOf(store, RelationType::SavedFilterAutomatedReportRulesRelation,
                                                        reports, common::EntityQueryMethod::Current))
        used << link.firstId;
    return used;
}

// Checks the state to be stored, which is why persist skips it for removals. The name is measured
// after simplified(), so blanks alone count 0 and are refused. Without full access the report must
// be private; otherwise an operator could turn a private report into a shared one.
void requireValidReport(const SavedFilter& report, bool full)
{
    if (!SavedReportStore::isReportType(report.getFilterType()))
        throw APIException(APIException::InvalidData, QStringLiteral("Only saved reports can be saved here."));
    const int length = report.getName().simplified().size();
    if (length < 1 || length > MaxReportNameLength)
        throw APIException(APIException::InvalidOperation,
                           QStringLiteral("The saved report must have a name between 1 and 100 characters."));
    if (!full && !report.getIsPrivate())
        denyReportChange();
}

} // namespace

// Works on the number behind the type: 50, 69, 100 and 1000 are reports, while 49, 70 and 999 are
// not. Listing and saving both depend on it, so a new type outside these ranges would be neither
// shown nor accepted.
bool SavedReportStore::isReportType(db::SavedFilterFilterType type)
{
    const int value = int(type);
    return (value >= 50 && value <= 69) || value == 100 || value >= 1000;
}

namespace {

// An empty list of types sets no limit, but the report type test still applies.
QSet<int> visibleIn(const DataSet& data, const ReportSharing& sharing, const QList<db::SavedFilterFilterType>& types)
{
    QSet<int> kept;
    for (const auto& report : data.getEntitiesOfType<SavedFilter>()) {
        const auto type = report->getFilterType();
        if (SavedReportStore::isReportType(type) && (types.isEmpty() || types.contains(type)) && sharing.sees(*report))
            kept << report->getId();
    }
    return kept;
}

} // namespace

QSet<int> SavedReportStore::visible(StoreEntityService& store, const std::shared_ptr<db::Administrator>& reader,
                                    const common::PrivilegeSet& privileges,
                                    const QList<db::SavedFilterFilterType>& types)
{
    const auto data = BulkDataReader::read(store, savedReportData());
    return visibleIn(*data, ReportSharing(*data, reader->getId(), hasFullReportAccess(privileges)), types);
}

SavedReportStore::Loaded SavedReportStore::load(StoreEntityService& store,
                                                const std::shared_ptr<db::Administrator>& reader,
                                                const common::PrivilegeSet& privileges,
                                                const QList<db::SavedFilterFilterType>& types)
{
    auto data = BulkDataReader::read(store, savedReportData());
    const QSet<int> kept =
        visibleIn(*data, ReportSharing(*data, reader->getId(), hasFullReportAccess(privileges)), types);
    // The reports are cut down before the subjects join, and the subjects are limited while still
    // in a set of their own. Sanitizing comes after the merge so that it covers both parts.
    keepVisibleReports(*data, kept);
    const auto subjects = BulkDataReader::read(store, subjectData());
    WorktimeReadScope::limitUsers(store, *subjects);
    data->addEntities(subjects->getEntities());
    data->addRelations(subjects->getRelations());
    APIDataSanitizer::sanitizeDataSet(*data, reader);
    const QSet<int> used = reportsRunByRules(store, QList<int>(kept.begin(), kept.end()));
    QList<int> usedIds(used.begin(), used.end());
    // A QSet has no fixed order; sorting gives the same list for the same data.
    std::sort(usedIds.begin(), usedIds.end());
    return {data, usedIds};
}

void SavedReportStore::persist(StoreEntityService& store, const std::shared_ptr<db::Administrator>& saver,
                               const common::PrivilegeSet& privileges, const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    // The checks below look at these kinds alone, so other kinds have to be refused here or they
    // would be stored unchecked.
    requireOnlyKinds(*changes, {EntityType::SavedFilter},
                     {RelationType::SavedFilterAdminRelation, RelationType::SavedFilterAdminGroupRelation},
                     QStringLiteral("Only saved reports can be saved here."));
    const bool full = hasFullReportAccess(privileges);
    Transaction transaction(store.transactions());
    // Taken before the stored reports are read, so that the rights are judged on data that another
    // save does not change in between.
    store.keepLockedInTransaction(QStringLiteral("saved-reports:save"));
    const auto current = BulkDataReader::read(store, savedReportData());
    const ReportSharing sharing(*current, saver->getId(), full);
    QSet<int> created;
    QSet<int> editable;
    QList<int> removed;
    for (const auto& entity : changes->getEntities().value(EntityType::SavedFilter)) {
        const auto report = std::static_pointer_cast<SavedFilter>(entity);
        const bool removing = isTaggedReportChange(changes->getTaggedEntities(), DataSet::deletedTag, entity);
        // Ids above 0 are stored reports, the others new ones. The right to edit is judged on the
        // stored report, since the private flag that was sent may differ from the one in force.
        if (report->getId() > 0) {
            const auto stored = current->get<SavedFilter>(report->getId());
            if (!stored) {
                if (removing)
                    continue; // already gone
                throw APIException(APIException::ResourceNotAvailable,
                                   QStringLiteral("The saved report no longer exists."));
            }
            if (!isReportType(stored->getFilterType()))
                throw APIException(APIException::InvalidData, QStringLiteral("Only saved reports can be saved here."));
            if (!sharing.edits(*stored))
                denyReportChange();
            if (removing)
                removed << report->getId();
        } else if (removing) {
            // A new report that is deleted before it was stored needs no check.
            continue;
        } else {
            created << report->getId();
        }
        editable << report->getId();
        if (!removing)
            requireValidReport(*report, full);
    }
    // One report in use by a rule stops the whole save, not just its own removal.
    if (!reportsRunByRules(store, removed).isEmpty())
        throw APIException(APIException::InvalidOperation,
                           QStringLiteral("The selected report is used in an automated report"));
    // A new report's owner is its saver; a stored one keeps its owner.
    QSet<int> owned;
    for (const auto& link : changes->getRelations().value(RelationType::SavedFilterAdminRelation)) {
        // An owner link may go along with its removed report. Apart from that, it is accepted just
        // for a new report and with the saver as owner, so a stored report cannot change hands.
        const bool unlinking = isTaggedReportChange(changes->getTaggedRelations(), DataSet::deletedTag, link);
        if (unlinking && removed.contains(link.firstId))
            continue;
        if (unlinking || !created.contains(link.firstId) || link.secondId != saver->getId())
            denyReportChange();
        owned << link.firstId;
    }
    for (const auto& link : changes->getRelations().value(RelationType::SavedFilterAdminGroupRelation)) {
        const auto stored = current->get<SavedFilter>(link.firstId);
        // A sharing link may come without its report in the set, when just the sharing changes;
        // the right is then looked up on the stored report.
        if (!editable.contains(link.firstId) && !(stored && sharing.edits(*stored)))
            denyReportChange();
    }
    DataSet::RelationSet owners;
    // With new ids -1 and -2 and a sent owner link for -1, just -2 gets a link made here. Without
    // it, owns would not recognise the saver later.
    for (const int id : created - owned)
        owners << common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), id, saver->getId());
    if (!owners.isEmpty())
        changes->addRelations(owners, DataSet::createdTag);
    store.persistDataSet(changes);
    transaction.commit();
}

} // namespace sarvik::backend
