#include "sarvik/backend/TruckActivitySheet.h"

#include "sarvik/backend/OperatorStore.h"
#include "sarvik/backend/UserSheetColumns.h"
#include "sarvik/backend/UserSheetExport.h"
#include "sarvik/backend/XlsxStreamWriter.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/EventCode.h"

#include <QCoreApplication>
#include <QHash>

#include <stdexcept>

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
    const auto translators = common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)));
    const QString context = QString::fromLatin1(Context);
    const auto tr = [&](const char* text) {
        return common::Localizer::tran(QString::fromLatin1(text), context, translators);
    };
    const QString title = tr(SheetName);
    // The look every workbook of the program has.
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QStringLiteral("Halvek sp. k.")};
    XlsxStreamWriter sheet(UserSheetExport::documentFor(formats, theme, title));
    QVariantList header;
    QList<double> widths;
    for (const Column& column : columns()) {
        header << tr(column.header);
        widths << column.width;
    }
    sheet.addSheet(title, widths, 1);
    sheet.writeRow(1, header);

    QHash<int, QString> descriptions;
    const QString enumContext = QStringLiteral("Enum: ") + db::getEnumTypeName<db::EventCode>();
    const auto description = [&](int code) {
        auto found = descriptions.find(code);
        if (found == descriptions.end()) {
            QString name;
            try {
                name = common::Localizer::tran(db::getDescription(db::EventCode(code)), enumContext, translators);
            } catch (const std::invalid_argument&) {
                name = QString::number(code);
            }
            found = descriptions.insert(code, name);
        }
        return *found;
    };
    const auto cardFormat = common::CardDisplayFormat(formats.cardFormat);
    const auto number = [&](const Row& row) -> QVariant {
        if (!_showCardNumbers || !row.cardNumber)
            return {};
        bool ok = false;
        const quint64 value = row.cardNumber->toULongLong(&ok);
        return ok ? common::CardFormatHelper::formattedFromNumber(value, cardFormat) : *row.cardNumber;
    };
    const QString yes = tr(QT_TRANSLATE_NOOP("TruckActivitySpreadsheet", "Yes"));
    int line = 1;
    query.forEach(filter, [&](const Row& row) {
        // Events stored since the count do not make the sheet longer.
        if (line > _maxRows)
            return;
        sheet.writeRow(++line,
                       {row.eventId, row.time, description(row.code), text(row.vehiclePlate), text(row.recognizedPlate),
                        text(row.vehicleGroupName), text(row.container1), text(row.recognizedContainer1),
                        text(row.container2), text(row.recognizedContainer2), text(row.userName),
                        text(row.departmentName), text(row.companyName), number(row), text(row.doorName),
                        text(row.readerName), row.isAlert ? yes : QString()});
    });
    return sheet.finish();
}

common::FileResult TruckActivitySheet::exportFor(const std::shared_ptr<StoreEntityService>& store,
                                                 const std::shared_ptr<db::Administrator>& admin,
                                                 const TruckActivityQuery::Filter& filter,
                                                 const common::ExportFormats& formats)
{
    const bool showNumbers = admin
        && int(common::getAccessLevel(OperatorStore(store).privilegesOf(*admin),
                                      common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers)))
            >= 1;
    common::FileResult file;
    file.name_ = QStringLiteral("vehicle-activity.xlsx");
    file.language_ = UserSheetColumns::exportLanguage(formats);
    file.data_ = TruckActivitySheet(*store, showNumbers).write(filter, formats);
    return file;
}

} // namespace sarvik::backend
