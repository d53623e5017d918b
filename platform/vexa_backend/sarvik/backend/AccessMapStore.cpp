/*
 * Reads, changes and exports the access map, in which a privilege joins one subject to one
 * location under one time profile. applyChanges() first checks the change set by itself, then
 * opens a transaction, takes the privileges' lock, confirms that the records named still exist,
 * and persists. Stored privileges can be removed or replaced by new ones, not edited.
 * exportSheet() reads the map anew, turns it into a grid and writes the chosen rows and columns as
 * a spreadsheet.
 */
#include "sarvik/backend/AccessMapStore.h"

#include "sarvik/backend/BulkDataReader.h"
#include "sarvik/backend/DataSetScope.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/Transaction.h"
#include "sarvik/backend/UserSheetColumns.h"
#include "sarvik/backend/UserSheetExport.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/accessmap/AccessMapBuilder.h"
#include "sarvik/db/AccessPrivilege.h"

#include <QHash>
#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// QT_TRANSLATE_NOOP marks the text for the translation tools and leaves it as it is; exportSheet()
// translates it later, under a context that has to stay the same in both places.
const char* const SheetName = QT_TRANSLATE_NOOP("AccessMapSpreadsheet", "Access map");

const BulkDataReader::Selection& mapData()
{
    // Beside the privileges and their ends this takes in the memberships of groups, guest types
    // and vehicle groups, and the doors between zones and readers. applyChanges() admits fewer
    // relations, those of privilegeLinks().
    static const BulkDataReader::Selection selection{
        {EntityType::AccessPrivilege, EntityType::TimeProfile, EntityType::AccessZone, EntityType::Reader,
         EntityType::Door, EntityType::User, EntityType::AccessGroup, EntityType::GuestType, EntityType::Truck_Truck,
         EntityType::Truck_VehicleGroup},
        {RelationType::UserPrivilegesRelation, RelationType::AccessGroupPrivilegesRelation,
         RelationType::GuestTypePrivilegesRelation, RelationType::Truck_TruckPrivilegesRelation,
         RelationType::Truck_VehicleGroupPrivilegesRelation, RelationType::ZonePrivilegesRelation,
         RelationType::ReaderPrivilegesRelation, RelationType::PrivilegesTimeProfileRelation,
         RelationType::AccessGroupUserRelation, RelationType::GuestTypeUsersRelation,
         RelationType::Truck_VehicleGroupTrucksRelation, RelationType::DoorReaderRelation,
         RelationType::ZoneDoorRelation},
        EntityQueryMethod::Current};
    return selection;
}

// The three ends of a privilege and the entity each relation leads to.
enum class End { Subject, Location, Profile };
struct Link
{
    RelationType relation;
    EntityType entity;
    End end;
};
// applyChanges() takes from this list both the relations it admits and the end that each one
// fills. A new kind of subject or location needs an entry here and its types in mapData().
const QList<Link>& privilegeLinks()
{
    static const QList<Link> links{
        {RelationType::UserPrivilegesRelation, EntityType::User, End::Subject},
        {RelationType::AccessGroupPrivilegesRelation, EntityType::AccessGroup, End::Subject},
        {RelationType::GuestTypePrivilegesRelation, EntityType::GuestType, End::Subject},
        {RelationType::Truck_TruckPrivilegesRelation, EntityType::Truck_Truck, End::Subject},
        {RelationType::Truck_VehicleGroupPrivilegesRelation, EntityType::Truck_VehicleGroup, End::Subject},
        {RelationType::ZonePrivilegesRelation, EntityType::AccessZone, End::Location},
        {RelationType::ReaderPrivilegesRelation, EntityType::Reader, End::Location},
        {RelationType::PrivilegesTimeProfileRelation, EntityType::TimeProfile, End::Profile}};
    return links;
}

// Tags are matched by their prefix, so one that carries more text after deletedTag counts as well.
bool isRemoval(const DataSet& changes, const common::RelationWithKeys& link)
{
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(DataSet::deletedTag) && it.value().contains(link))
            return true;
    }
    return false;
}

[[noreturn]] void refuse(const QString& why)
{
    throw APIException(APIException::InvalidData, why);
}

// What the change set says of one new privilege. A second relation for the same end overwrites the
// first in ends, so counts is kept beside it: a count of 2 gives the doubled end away.
struct NewPrivilege
{
    QHash<int, QPair<int, int>> ends; // end -> (entity type, id)
    QHash<int, int> counts;
};

} // namespace

AccessMapStore::AccessMapStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

common::AccessMapResult AccessMapStore::read() const
{
    return {BulkDataReader::read(*_store, mapData())};
}

void AccessMapStore::applyChanges(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    QList<RelationType> relations;
    for (const Link& link : privilegeLinks())
        relations << link.relation;
    requireOnlyKinds(*changes, {EntityType::AccessPrivilege}, relations,
                     QStringLiteral("Only access privileges can be saved here."));

    // Holds the privileges that are not tagged as deleted; one missing from it is a removal.
    const auto kept = changes->filterDeleted(EntityType::AccessPrivilege);
    QSet<int> removed;
    QHash<int, NewPrivilege> created;
    for (const auto& privilege : changes->getEntities().value(EntityType::AccessPrivilege)) {
        // Anything that is not both persistent and of a positive id counts as new. New privileges
        // are kept by their id, which their relations name as secondId.
        const bool stored = privilege->isPersistent() && privilege->getId() > 0;
        if (!kept.contains(privilege))
            removed << privilege->getId();
        else if (stored)
            refuse(QStringLiteral("A changed privilege is replaced by a new one."));
        else
            created.insert(privilege->getId(), {});
    }

    QHash<int, QSet<int>> referenced;
    for (const Link& link : privilegeLinks()) {
        for (const auto& record : changes->getRelations().value(link.relation)) {
            if (isRemoval(*changes, record)) {
                // A relation may go only together with its privilege; otherwise a kept privilege
                // would be left without one of its ends.
                if (!removed.contains(record.secondId))
                    refuse(QStringLiteral("A privilege keeps its subject, location and time profile."));
                continue;
            }
            // A relation added to a stored privilege finds no entry in created, so an existing
            // privilege cannot gain another end either.
            const auto it = created.find(record.secondId);
            if (it == created.end())
                refuse(QStringLiteral("A privilege keeps its subject, location and time profile."));
            it->counts[int(link.end)] += 1;
            it->ends[int(link.end)] = {int(link.entity), record.firstId};
            referenced[int(link.entity)] << record.firstId;
        }
    }
    QSet<QPair<QPair<int, int>, QPair<int, int>>> cells;
    for (const NewPrivilege& privilege : created) {
        for (const End end : {End::Subject, End::Location, End::Profile}) {
            // value() gives 0 for an end that no relation named, so a missing end is refused as
            // well as a doubled one.
            if (privilege.counts.value(int(end)) != 1)
                refuse(QStringLiteral("A privilege has exactly one subject, one location and one time profile."));
        }
        // Type and id are compared together, since user 5 and access group 5 are different
        // subjects. The time profile stays out of the key: user 5 at reader 3 under two profiles
        // is a duplicate.
        const auto cell = qMakePair(privilege.ends.value(int(End::Subject)), privilege.ends.value(int(End::Location)));
        if (cells.contains(cell))
            refuse(QStringLiteral("A subject has one privilege at a location."));
        cells << cell;
    }

    // The lock is taken inside the transaction and before the existence check, so that another
    // save under the same lock cannot remove a privilege between the check and the write.
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("access-privileges"));
    // Removed privileges are looked up too: removing one that is already gone ends in
    // ResourceNotAvailable.
    referenced[int(EntityType::AccessPrivilege)] += removed;
    for (auto it = referenced.begin(); it != referenced.end(); ++it) {
        // The ids form a set, so a reader used by three new privileges counts once; 3 ids with 2
        // records found means that one is gone. Throwing here skips both persistDataSet() and
        // commit().
        if (_store->getManyById(EntityType(it.key()), it->values(), EntityQueryMethod::Current).size() != it->size())
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("A record of the access map no longer exists: %1")
                                   .arg(db::toString(EntityType(it.key()))));
    }
    _store->persistDataSet(changes);
    transaction.commit();
}

QByteArray AccessMapStore::exportSheet(const common::AccessMapHeaders& subjects,
                                       const common::AccessMapHeaders& locations, const common::ExportFormats& formats,
                                       const common::XlsxExportTheme& theme) const
{
    common::AccessMapBuilder builder;
    builder.setResult(std::make_shared<common::AccessMapResult>(read()));
    common::AccessTable table;
    builder.genMapTo(table);

    // The headers' positions in the grid, in the headers' order; all without headers.
    const auto positions = [](const common::AccessMapHeaders& headers, int count, auto find) {
        QList<int> out;
        for (const auto& entry : headers.getHeaders()) {
            // The header gives its type by name, which is looked up backwards; an unknown name
            // becomes 0. Headers that the grid does not know are skipped, and repeated ones appear
            // once.
            const int type = int(db::EntityTypeHelper::EntityTypes.key(entry.second, EntityType(0)));
            const int at = find(common::AccessTable::HeaderData{entry.first, type, 0, {}});
            if (at >= 0 && !out.contains(at))
                out << at;
        }
        // The test is on the headers given, not on those found: a list that matches nothing leaves
        // the axis empty instead of showing the whole grid.
        if (headers.getHeaders().isEmpty()) {
            for (int i = 0; i < count; ++i)
                out << i;
        }
        return out;
    };
    const QList<int> rows =
        positions(subjects, table.getRowNumber(), [&table](const auto& header) { return table.getRowId(header); });
    const QList<int> columns = positions(locations, table.getColumnNumber(),
                                         [&table](const auto& header) { return table.getColumnId(header); });

    const auto translators = common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)));
    const auto tr = [&translators](const QString& text, const char* context) {
        return common::Localizer::tran(text, QString::fromLatin1(context), translators);
    };
    XlsxDocument document =
        UserSheetExport::documentFor(formats, theme, tr(QString::fromLatin1(SheetName), "AccessMapSpreadsheet"));
    XlsxDocument::Sheet& sheet = document.sheets.first();
    // Row 1 and column 1 hold the names, so grid position 0 lands in row or column 2. The widths
    // are appended in column order, the subjects' column first.
    sheet.columnWidths << 30;
    for (int c = 0; c < columns.size(); ++c) {
        sheet.set(1, c + 2, table.getColumnHeader(columns[c]).name);
        sheet.columnWidths << 18;
    }
    for (int r = 0; r < rows.size(); ++r) {
        sheet.set(r + 2, 1, table.getRowHeader(rows[r]).name);
        for (int c = 0; c < columns.size(); ++c) {
            const auto cell = table.getData(rows[r], columns[c]);
            // A cell without a time profile stays blank.
            if (cell.timeProfileId > 0)
                sheet.set(r + 2, c + 2, tr(cell.timeProfileName, "Time profiles"));
        }
    }
    return document.toBytes();
}

} // namespace sarvik::backend
