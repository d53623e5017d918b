/*
 * Loads the data behind the access map and writes the map as a spreadsheet. The export reads the
 * stored data afresh, lets the shared map builder turn it into a table of subjects by locations,
 * narrows that to the requested headers and fills one sheet with translated time profile names.
 * Callers pass only headers, formats and theme, so the sheet shows what is stored at export time.
 */
#include "sarvik/backend/access/private/AccessMapStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/accessmap/AccessMapBuilder.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// The macro only marks the text for translation and leaves it in English. The lookup happens in
// the export, which must use the same context string to find it.
const char* const SheetName = QT_TRANSLATE_NOOP("AccessMapSpreadsheet", "Access map");

const BulkDataReader::Selection& mapData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::AccessPrivilege, EntityType::TimeProfile, EntityType::AccessZone, EntityType::Reader,
         EntityType::Door, EntityType::User, EntityType::AccessGroup, EntityType::GuestType, EntityType::Truck_Truck,
         EntityType::Truck_VehicleGroup, EntityType::TimelineGroup, EntityType::AccessTimeline},
        {RelationType::UserPrivilegesRelation, RelationType::AccessGroupPrivilegesRelation,
         RelationType::GuestTypePrivilegesRelation, RelationType::Truck_TruckPrivilegesRelation,
         RelationType::Truck_VehicleGroupPrivilegesRelation, RelationType::ZonePrivilegesRelation,
         RelationType::ReaderPrivilegesRelation, RelationType::PrivilegesTimeProfileRelation,
         RelationType::AccessGroupUserRelation, RelationType::GuestTypeUsersRelation,
         RelationType::Truck_VehicleGroupTrucksRelation, RelationType::DoorReaderRelation,
         RelationType::ZoneDoorRelation, RelationType::TimeProfileTimelineRelation,
         RelationType::TimelineGroupTimelinesRelation},
        EntityQueryMethod::Current,
        // What the rows and the subject filter show of the many users; the map saves none of them.
        {{EntityType::User, {db::User::DisplayName, db::User::IsGuest}}}};
    return selection;
}

} // namespace

AccessMapStore::AccessMapStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

common::AccessMapResult AccessMapStore::read() const
{
    // The profiles' weeks come along for the selected cell's overview; a
    // timeline group's door timelines are not read.
    auto data = BulkDataReader::read(*_store, mapData());
    // This relation also links groups to timelines outside the selection. Those links would have
    // an end that is not in the set, so they are dropped before anyone follows them.
    BulkDataReader::dropDanglingRelations(*data, {RelationType::TimelineGroupTimelinesRelation});
    return {data};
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
        // A header's type name is looked up backwards to its enum value, with 0 for an unknown
        // name. Headers not found in the table are skipped and repeated ones count once: finds of
        // 5, 2, 5 and -1 give the positions 5, 2.
        QList<int> out;
        for (const auto& entry : headers.getHeaders()) {
            const int type = int(db::EntityTypeHelper::EntityTypes.key(entry.second, EntityType(0)));
            const int at = find(common::AccessTable::HeaderData{entry.first, type, 0, {}});
            if (at >= 0 && !out.contains(at))
                out << at;
        }
        // Tests the headers, not the result. When headers are given but none is in the table, the
        // list stays empty instead of growing to the whole grid.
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

    // The language comes from the requested export formats, so the sheet name and the profile
    // names share one language.
    const auto translators = common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)));
    const auto tr = [&translators](const QString& text, const char* context) {
        return common::Localizer::tran(text, QString::fromLatin1(context), translators);
    };
    XlsxDocument document =
        UserSheetExport::documentFor(formats, theme, tr(QString::fromLatin1(SheetName), "AccessMapSpreadsheet"));
    XlsxDocument::Sheet& sheet = document.sheets.first();
    // The first column holds the subjects' names. Widths are appended in column order, so this one
    // must come before the locations' widths.
    sheet.columnWidths << 30;
    for (int c = 0; c < columns.size(); ++c) {
        // Sheet cells count from 1, and row 1 and column 1 hold the headers. The first location
        // thus lands in column 2, and the first subject's cell for it in row 2, column 2; the
        // corner stays empty.
        sheet.set(1, c + 2, table.getColumnHeader(columns[c]).name);
        sheet.columnWidths << 18;
    }
    for (int r = 0; r < rows.size(); ++r) {
        sheet.set(r + 2, 1, table.getRowHeader(rows[r]).name);
        for (int c = 0; c < columns.size(); ++c) {
            // The table is asked by its own positions while the sheet is filled by the loop
            // counters, which keeps the output free of gaps when only some headers were chosen.
            const auto cell = table.getData(rows[r], columns[c]);
            // Only a positive profile id is written. The built-in "Never" has the number 0, so it
            // leaves the cell blank just as no access does, while "Always" with 1 is shown.
            if (cell.timeProfileId > 0)
                sheet.set(r + 2, c + 2, tr(cell.timeProfileName, "Time profiles"));
        }
    }
    return document.toBytes();
}

} // namespace sarvik::backend
