#pragma once

#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QByteArray>

#include <memory>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::common {
struct FileResult;
}

namespace sarvik::backend {

class StoreEntityService;

// The event list's spreadsheet: every event the filter matches, unpaged, in
// its order, streamed from one statement into the workbook. One sheet, a
// header row in the formats' language, times in the formats' pattern, the
// event as its description; card numbers only for an operator allowed to
// see them.
class EventSheetExport
{
public:
    static constexpr int MaxRows = 1000000;

    EventSheetExport(StoreEntityService& store, bool showCardNumbers, int maxRows = MaxRows);

    // Throws APIException(InvalidOperation) "Xlsx does not support more than
    // 1000000 rows." when more events match, before anything is written.
    QByteArray write(const common::EventFilterData& filter, const common::ExportFormats& formats,
                     const common::XlsxExportTheme& theme);

    // The file for the operator: card numbers only with the right to see them.
    static common::FileResult exportFor(const std::shared_ptr<StoreEntityService>& store,
                                        const std::shared_ptr<db::Administrator>& admin,
                                        const common::EventFilterData& filter, const common::ExportFormats& formats,
                                        const common::XlsxExportTheme& theme);

private:
    StoreEntityService& _store;
    bool _showCardNumbers;
    int _maxRows;
};

} // namespace sarvik::backend
