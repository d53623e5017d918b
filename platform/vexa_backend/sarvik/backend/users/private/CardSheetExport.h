#pragma once

#include "sarvik/db/CardQuery.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QByteArray>
#include <QList>

namespace sarvik::backend {

// The card list's spreadsheet: one sheet, a header row of the list's
// columns in the formats' language, then one row per card in the order
// given. Numbers are written in the formats' card format, times as
// date-time cells in the formats' pattern, kinds, functions and states as
// their descriptions in the language.
class CardSheetExport
{
public:
    static const QString Context;

    static QByteArray write(const QList<db::CardQuery::getProjectionForCardListRow>& rows,
                            const common::ExportFormats& formats, const common::XlsxExportTheme& theme);
};

} // namespace sarvik::backend
