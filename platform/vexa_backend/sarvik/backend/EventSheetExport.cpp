/*
 * Writes the events matching a filter into an xlsx sheet, in the language of the export formats.
 * The count is checked against the row limit first, then the header is written and the events are
 * streamed from the query one row at a time. Texts that repeat, such as event descriptions, are
 * translated once and reused. The static entry point decides from the operator's privileges
 * whether card numbers appear, then wraps the bytes as a named file.
 */
#include "sarvik/backend/EventSheetExport.h"

#include "sarvik/backend/EventListQuery.h"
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
#include "sarvik/db/Administrator.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/EventCode.h"

#include <QCoreApplication>
#include <QHash>

#include <stdexcept>

namespace sarvik::backend {

using Row = EventListQuery::Row;

namespace {

// Must equal the context spelled out in the QT_TRANSLATE_NOOP calls, which need a literal; with a
// different one the translations would not be found.
const char* const Context = "EventSpreadsheet";
const char* const SheetName = QT_TRANSLATE_NOOP("EventSpreadsheet", "Events");

struct Column
{
    const char* header; // English
    double width;
};

// The order here is the order of the cells written for each event in write(). A column added,
// moved or removed here needs the same change there, or values end up under the wrong header.
const QList<Column>& columns()
{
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

// A missing name becomes an empty string, so the row keeps its full number of cells.
QVariant text(const std::optional<QString>& value)
{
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
    // Refused before anything is written, so too large a selection fails as a whole rather than
    // giving a shortened sheet.
    if (query.total(filter) > _maxRows)
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("Xlsx does not support more than %1 rows.").arg(_maxRows));
    const auto translators = common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)));
    // Takes its translators from the export language, whatever language the program itself runs
    // in. The source texts are read as Latin-1.
    const auto tr = [&](const char* text, const QString& context) {
        return common::Localizer::tran(QString::fromLatin1(text), context, translators);
    };
    const QString context = QString::fromLatin1(Context);
    const QString title = tr(SheetName, context);
    XlsxStreamWriter sheet(UserSheetExport::documentFor(formats, theme, title));
    QVariantList header;
    QList<double> widths;
    for (const Column& column : columns()) {
        header << tr(column.header, context);
        widths << column.width;
    }
    sheet.addSheet(title, widths, 1);
    sheet.writeRow(1, header);

    // Descriptions are looked up once per code, not once per row.
    QHash<int, QString> descriptions;
    const QString enumContext = QStringLiteral("Enum: ") + db::getEnumTypeName<db::EventCode>();
    const auto description = [&](int code) {
        auto found = descriptions.find(code);
        if (found == descriptions.end()) {
            // A code the enum does not know shows as its number instead of ending the export. The
            // result is cached as well, so the exception is thrown once per unknown code.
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
        // The cell stays blank both when numbers may not be shown and when the event has no card.
        if (!_showCardNumbers || !row.cardNumber)
            return {};
        bool ok = false;
        const quint64 value = row.cardNumber->toULongLong(&ok);
        // Text that is not an unsigned 64-bit number, such as "12AB", cannot be formatted and is
        // written as stored.
        return ok ? common::CardFormatHelper::formattedFromNumber(value, cardFormat) : *row.cardNumber;
    };
    const QString yes = tr(QT_TRANSLATE_NOOP("EventSpreadsheet", "Yes"), context);
    // The last row written, at first the header. With a limit of 3, events fill rows 2 to 4; the
    // next call finds line at 4 and writes nothing. The return skips one event only, it does not
    // end the query.
    int line = 1;
    query.forEach(filter, [&](const Row& row) {
        // Events stored since the count do not make the sheet longer.
        if (line > _maxRows)
            return;
        // The line is raised before use, so the first event lands in row 2, below the header.
        sheet.writeRow(++line,
                       {row.eventId, row.time, description(row.code), text(row.userName), number(row),
                        text(row.doorName), text(row.readerName), text(row.acuName), text(row.terminalName),
                        text(row.accessGroupName), text(row.departmentName), text(row.guestTypeName),
                        row.isAlert ? yes : QString()});
    });
    return sheet.finish();
}

common::FileResult EventSheetExport::exportFor(const std::shared_ptr<StoreEntityService>& store,
                                               const std::shared_ptr<db::Administrator>& admin,
                                               const common::EventFilterData& filter,
                                               const common::ExportFormats& formats,
                                               const common::XlsxExportTheme& theme)
{
    // Without an operator card numbers are hidden. The test for null comes first because the
    // privileges are read through the pointer.
    const bool showNumbers = admin
        && int(common::getAccessLevel(OperatorStore(store).privilegesOf(*admin),
                                      common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers)))
            >= 1;
    common::FileResult file;
    file.name_ = QStringLiteral("events.xlsx");
    // Comes from the same function that write() uses to choose its translators, so the language
    // named matches the texts in the sheet.
    file.language_ = UserSheetColumns::exportLanguage(formats);
    file.data_ = EventSheetExport(*store, showNumbers).write(filter, formats, theme);
    return file;
}

} // namespace sarvik::backend
