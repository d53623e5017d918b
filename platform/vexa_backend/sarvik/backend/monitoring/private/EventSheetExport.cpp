/*
 * Turns the events a filter matches into a one-sheet xlsx workbook held in memory. exportFor
 * settles the operator's right to card numbers and hands it as a flag to a short-lived exporter,
 * whose write does the work: it counts first, then writes the header, then one row per event as
 * the query delivers it. The column list and the values written per event are matched by position
 * alone, so they must change together.
 */
#include "sarvik/backend/monitoring/private/EventSheetExport.h"

#include "sarvik/backend/monitoring/EventListQuery.h"
#include "sarvik/backend/monitoring/private/EventSheetCells.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/backend/store/files/XlsxStreamWriter.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/FileResult.h"

#include <QCoreApplication>

namespace sarvik::backend {

using Row = EventListQuery::Row;

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP marks: the marks let the translation
// tools collect the texts, and tr looks them up under this name at run time.
const char* const Context = "EventSpreadsheet";
const char* const SheetName = QT_TRANSLATE_NOOP("EventSpreadsheet", "Events");

struct Column
{
    const char* header; // English
    double width;
};

const QList<Column>& columns()
{
    // The order here is the order of the values in write; a column added or moved needs the same
    // change in the row written there, or headers and data drift apart.
    static const QList<Column> list{
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Number"), 10},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Time"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Event"), 30},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "User"), 26},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Card number"), 18},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Door"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Reader"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Controller"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Terminal"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Access group"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Department"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Guest type"), 20},
        {QT_TRANSLATE_NOOP("EventSpreadsheet", "Alert"), 8},
    };
    return list;
}

QVariant text(const std::optional<QString>& value)
{
    // A missing value becomes an empty text, so the values after it keep their columns.
    return value.value_or(QString());
}

} // namespace

EventSheetExport::EventSheetExport(StoreEntityService& store, bool showCardNumbers, int maxRows)
    : _store(store), _showCardNumbers(showCardNumbers), _maxRows(maxRows)
{
}

QByteArray EventSheetExport::write(const common::EventFilterData& filter, const common::ExportFormats& formats,
                                   const common::XlsxExportTheme& theme)
{
    EventListQuery query(_store);
    // Exactly _maxRows events still pass: with the default, 1000000 are written and 1000001 are
    // refused.
    if (query.total(filter) > _maxRows)
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("Xlsx does not support more than %1 rows.").arg(_maxRows));
    EventSheetCells cells(formats, _showCardNumbers);
    const QString title = cells.tr(SheetName, Context);
    XlsxStreamWriter sheet(UserSheetExport::documentFor(formats, theme, title));
    QVariantList header;
    QList<double> widths;
    for (const Column& column : columns()) {
        header << cells.tr(column.header, Context);
        widths << column.width;
    }
    sheet.addSheet(title, widths, 1);
    sheet.writeRow(1, header);

    const QString yes = cells.tr(QT_TRANSLATE_NOOP("EventSpreadsheet", "Yes"), Context);
    // Holds the last row written, the header being row 1. With _maxRows 3 the events go to rows 2,
    // 3 and 4; then line is 4, the guard below applies and later events are skipped.
    int line = 1;
    query.forEach(filter, [&](const Row& row) {
        // Events stored since the count do not make the sheet longer.
        if (line > _maxRows)
            return;
        sheet.writeRow(++line,
                       {row.eventId, row.time, cells.description(row.code), text(row.userName),
                        cells.cardNumber(row.cardNumber), text(row.doorName), text(row.readerName), text(row.acuName),
                        text(row.terminalName), text(row.accessGroupName), text(row.departmentName),
                        text(row.guestTypeName), row.isAlert ? yes : QString()});
    });
    return sheet.finish();
}

common::FileResult EventSheetExport::exportFor(const std::shared_ptr<StoreEntityService>& store,
                                               const std::shared_ptr<db::Administrator>& admin,
                                               const common::EventFilterData& filter,
                                               const common::ExportFormats& formats,
                                               const common::XlsxExportTheme& theme)
{
    const bool showNumbers = EventSheetCells::showsCardNumbers(store, admin);
    common::FileResult file;
    file.name_ = QStringLiteral("events.xlsx");
    file.language_ = UserSheetColumns::exportLanguage(formats);
    file.data_ = EventSheetExport(*store, showNumbers).write(filter, formats, theme);
    return file;
}

} // namespace sarvik::backend
