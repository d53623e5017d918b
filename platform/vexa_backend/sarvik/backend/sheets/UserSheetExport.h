#pragma once

#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QByteArray>
#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// The users' spreadsheet: one sheet, a header row of the column names in
// the formats' language, then one row per current user in the order the
// ids come (ids of no current user are left out, repeated ones written
// once). Dates use the formats' date pattern as their number format; card
// numbers are joined by the formats' separator. The theme colours the
// header and names the program and its publisher in the document's
// properties.
class UserSheetExport
{
public:
    static QByteArray write(StoreEntityService& store, const QList<int>& userIds, const common::ExportFormats& formats,
                            const common::XlsxExportTheme& theme, const UserSheetColumns::Viewer& viewer);
    // A workbook of one sheet named by the title, with one header row, the
    // formats' date patterns and the theme's colour and names; shared by the
    // program's other spreadsheets.
    static XlsxDocument documentFor(const common::ExportFormats& formats, const common::XlsxExportTheme& theme,
                                    const QString& title);
};

} // namespace sarvik::backend
