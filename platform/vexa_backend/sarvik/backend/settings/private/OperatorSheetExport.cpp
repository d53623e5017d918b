/*
 * Writes chosen operators into a spreadsheet and returns its bytes. The language is settled first
 * and used for the title, headings, booleans and group names alike. Operators and groups are then
 * loaded up front, and rows are filled by walking the requested ids against the shared column
 * table, so a new text or boolean column there appears here without further work.
 */
#include "sarvik/backend/settings/private/OperatorSheetExport.h"

#include "sarvik/backend/settings/private/OperatorProtection.h"
#include "sarvik/backend/settings/private/OperatorSheetColumns.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"

#include <QCoreApplication>
#include <QSet>

namespace sarvik::backend {

using common::Localizer;
using OperatorKind = OperatorSheetColumns::Kind;

namespace {

// Only marked for translation here; the lookup happens in write, once the language is known.
const char* const OperatorSheetName = QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Operators");

} // namespace

QByteArray OperatorSheetExport::write(StoreEntityService& store, const QList<int>& operatorIds,
                                      const common::ExportFormats& formats)
{
    const QString language = UserSheetColumns::exportLanguage(formats);
    const auto translators = Localizer::getTranslatorsForLanguage(Localizer::getLocaleForLanguageKey(language));
    const QString title =
        Localizer::tran(QString::fromLatin1(OperatorSheetName), OperatorSheetColumns::Context, translators);
    XlsxDocument document = UserSheetExport::documentFor(formats, common::XlsxExportTheme::program(), title);
    // A reference into the document, so the cells set below end up in the returned bytes. It
    // relies on documentFor having added a sheet.
    XlsxDocument::Sheet& sheet = document.sheets.first();
    const auto& columns = OperatorSheetColumns::all();
    for (int c = 0; c < columns.size(); ++c) {
        // Rows and columns count from 1 while the list counts from 0, so columns[0] lands in
        // column 1. Row 1 holds the headings.
        sheet.set(1, c + 1, OperatorSheetColumns::headerIn(columns[c], language));
        sheet.columnWidths << columns[c].width;
    }

    // Indexed by id so that the rows can follow the order of operatorIds rather than the order the
    // store answers in.
    QHash<int, std::shared_ptr<db::Administrator>> operators;
    for (const auto& entity :
         store.getManyById(db::EntityType::Administrator, operatorIds, common::EntityQueryMethod::Current))
        operators.insert(entity->getId(), std::static_pointer_cast<db::Administrator>(entity));
    const auto groups = OperatorProtection::read(store);
    QSet<int> written;
    int row = 1;
    for (const int id : operatorIds) {
        const auto admin = operators.value(id);
        // Unknown and repeated ids are skipped before the row advances, which avoids blank rows.
        // With ids 5, 9, 5 and no operator 9, only row 2 is written.
        if (!admin || written.contains(id))
            continue;
        written.insert(id);
        ++row;
        for (int c = 0; c < columns.size(); ++c) {
            QString value;
            if (columns[c].kind == OperatorKind::Group) {
                // An operator without a group looks up -1, finds no group and gets an empty cell.
                const auto group = groups.groups.value(groups.groupOf.value(id, -1));
                value = group ? Localizer::tran(group->getName(), QStringLiteral("OperatorGroups"), translators)
                              : QString();
            } else if (columns[c].kind == OperatorKind::Boolean) {
                value = OperatorSheetColumns::booleanText(admin->getFieldValue(columns[c].field).toBool(), language);
            } else {
                value = admin->getFieldValue(columns[c].field).toString();
            }
            sheet.set(row, c + 1, value);
        }
    }
    return document.toBytes();
}

} // namespace sarvik::backend
