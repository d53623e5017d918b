#pragma once

#include "sarvik/common/dto/ExportFormats.h"

#include <QByteArray>
#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// The operators' spreadsheet: one sheet, a header row of the column names
// in the formats' language, then one row per current operator in the order
// the ids come (unknown ids left out, repeated ones written once). Every
// cell is a text: the group by its name in the language, flags as "Yes" or
// "No". The program's own theme colours it.
class OperatorSheetExport
{
public:
    static QByteArray write(StoreEntityService& store, const QList<int>& operatorIds,
                            const common::ExportFormats& formats);
};

} // namespace sarvik::backend
