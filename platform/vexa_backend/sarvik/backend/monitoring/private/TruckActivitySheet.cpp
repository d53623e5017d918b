#include "sarvik/backend/monitoring/private/TruckActivitySheet.h"

#include "sarvik/backend/monitoring/private/EventSheetCells.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/backend/store/files/XlsxStreamWriter.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QCoreApplication>

namespace sarvik::backend {

using Row = TruckActivityQuery::Row;

namespace {

const char* const Context = "TruckActivitySpreadsheet";
const char* const SheetName = QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Vehicle activity");

struct Column
{
    const char* header; // English
    double width;
};

const QList<Column>& columns()
{
    static const QList<Column> list{
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Number"), 10},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Time"), 20},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Event"), 30},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "License plate"), 16},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Recognized plate"), 16},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Vehicle group"), 20},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Container 1"), 16},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Recognized container 1"), 16},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Container 2"), 16},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Recognized container 2"), 16},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "User"), 26},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Department"), 20},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Company"), 20},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Card number"), 18},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Door"), 20},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Reader"), 20},
        {QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Alert"), 8},
    };
    return list;
}

QVariant text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace

TruckActivitySheet::TruckActivitySheet(StoreEntityService& store, bool showCardNumbers, int maxRows)
    : _store(store), _showCardNumbers(showCardNumbers), _maxRows(maxRows)
{
}

QByteArray TruckActivitySheet::write(const TruckActivityQuery::Filter& filter, const common::ExportFormats& formats)
{
    TruckActivityQuery query(_store);
    if (query.total(filter) > _maxRows)
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("Xlsx does not support more than %1 rows.").arg(_maxRows));
    EventSheetCells cells(formats, _showCardNumbers);
    const QString title = cells.tr(SheetName, Context);
    // The look every workbook of the program has.
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QStringLiteral("Halvek sp. k.")};
    XlsxStreamWriter sheet(UserSheetExport::documentFor(formats, theme, title));
    QVariantList header;
    QList<double> widths;
    for (const Column& column : columns()) {
        header << cells.tr(column.header, Context);
        widths << column.width;
    }
    sheet.addSheet(title, widths, 1);
    sheet.writeRow(1, header);

    const QString yes = cells.tr(QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Yes"), Context);
    int line = 1;
    query.forEach(filter, [&](const Row& row) {
        // Events stored since the count do not make the sheet longer.
        if (line > _maxRows)
            return;
        sheet.writeRow(++line,
                       {row.eventId, row.time, cells.description(row.code), text(row.vehiclePlate),
                        text(row.recognizedPlate), text(row.vehicleGroupName), text(row.container1),
                        text(row.recognizedContainer1), text(row.container2), text(row.recognizedContainer2),
                        text(row.userName), text(row.departmentName), text(row.companyName),
                        cells.cardNumber(row.cardNumber), text(row.doorName), text(row.readerName),
                        row.isAlert ? yes : QString()});
    });
    return sheet.finish();
}

common::FileResult TruckActivitySheet::exportFor(const std::shared_ptr<StoreEntityService>& store,
                                                 const std::shared_ptr<db::Administrator>& admin,
                                                 const TruckActivityQuery::Filter& filter,
                                                 const common::ExportFormats& formats)
{
    common::FileResult file;
    file.name_ = QStringLiteral("vehicle-activity.xlsx");
    file.language_ = UserSheetColumns::exportLanguage(formats);
    file.data_ = TruckActivitySheet(*store, EventSheetCells::showsCardNumbers(store, admin)).write(filter, formats);
    return file;
}

} // namespace sarvik::backend
