/*
 * Builds the users' spreadsheet in memory and returns its bytes. The language, the visible columns
 * and the translated title are settled first, then documentFor makes the one-sheet workbook that
 * write fills. Users, departments and cards are fetched in bulk before the row loop, which picks
 * each cell from those maps by the column's kind. Rows and columns of the sheet count from 1,
 * while the column list counts from 0.
 */
#include "sarvik/backend/sheets/UserSheetExport.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/sheets/UserSheetLinks.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QSet>

namespace sarvik::backend {

using Column = UserSheetColumns::Column;
using Kind = UserSheetColumns::Kind;

namespace {

const char* const SheetName = QT_TRANSLATE_NOOP("UserSpreadsheet", "Users");

// A set remembers the ids met and a list keeps their order, which a QSet alone would lose: 7, 3,
// 7, 5 gives 7, 3, 5.
QList<int> once(const QList<int>& ids)
{
    QList<int> unique;
    QSet<int> seen;
    for (const int id : ids) {
        if (!seen.contains(id))
            unique << id;
        seen.insert(id);
    }
    return unique;
}

} // namespace

XlsxDocument UserSheetExport::documentFor(const common::ExportFormats& formats, const common::XlsxExportTheme& theme,
                                          const QString& title)
{
    XlsxDocument document;
    document.headerColor = theme.backgroundColor_;
    document.properties = {title, theme.productName_, theme.publisher_};
    document.dateTimeFormat = XlsxDocument::numberFormatOf(UserSheetColumns::dateTimePattern(formats));
    document.dateFormat = XlsxDocument::numberFormatOf(UserSheetColumns::datePattern(formats));
    XlsxDocument::Sheet sheet;
    sheet.name = title;
    sheet.headerRows = 1;
    // The list takes a copy of the sheet, so its name and header row must be set before this;
    // later changes go through document.sheets, as write does.
    document.sheets << sheet;
    return document;
}

QByteArray UserSheetExport::write(StoreEntityService& store, const QList<int>& userIds,
                                  const common::ExportFormats& formats, const common::XlsxExportTheme& theme,
                                  const UserSheetColumns::Viewer& viewer)
{
    const QString language = UserSheetColumns::exportLanguage(formats);
    const QList<Column> columns = UserSheetColumns::visibleTo(viewer);
    const QString title = common::Localizer::tran(
        QString::fromLatin1(SheetName), UserSheetColumns::Context,
        common::Localizer::getTranslatorsForLanguage(common::Localizer::getLocaleForLanguageKey(language)));
    XlsxDocument document = documentFor(formats, theme, title);
    // Refers into the document's own list, so no sheet may be added or removed while it is in use.
    XlsxDocument::Sheet& sheet = document.sheets.first();
    for (int c = 0; c < columns.size(); ++c) {
        sheet.set(1, c + 1, UserSheetColumns::headerIn(columns[c], language));
        sheet.columnWidths << columns[c].width;
    }

    const QList<int> ids = once(userIds);
    QHash<int, std::shared_ptr<db::User>> users;
    // Keyed by id because the rows follow the order of ids, not that of the store's answer.
    for (const auto& entity : store.getManyById(db::EntityType::User, ids, common::EntityQueryMethod::Current))
        users.insert(entity->getId(), std::static_pointer_cast<db::User>(entity));
    const UserSheetLinks links(store);
    const auto departments = links.departmentsOf(users.keys());
    // Without the privilege the card links are not even read.
    const auto cards = viewer.cardNumbers ? links.cardNumbersOf(users.keys()) : QHash<int, QStringList>();
    const QString separator = UserSheetColumns::cardSeparator(formats);

    int row = 1;
    for (const int id : ids) {
        const auto user = users.value(id);
        // Tested before the row advances, so a skipped id leaves no blank row: for ids 4, 9, 6
        // with no user 9, users 4 and 6 fill rows 2 and 3.
        if (!user)
            continue;
        ++row;
        for (int c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            QVariant value;
            if (column.kind == Kind::Id)
                value = id;
            else if (column.kind == Kind::Department)
                value = departments.contains(id) ? links.departmentPath(departments[id].id) : QString();
            else if (column.kind == Kind::Cards)
                value = cards.value(id).join(separator);
            else
                value = UserSheetColumns::cellValue(column, *user, language);
            sheet.set(row, c + 1, value);
        }
    }
    return document.toBytes();
}

} // namespace sarvik::backend
