#pragma once

#include "sarvik/backend/monitoring/private/TruckActivityQuery.h"
#include "sarvik/common/dto/ExportFormats.h"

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

// The vehicle activity page's spreadsheet: every event the filter matches,
// unpaged, in its order, streamed from one statement into one sheet. Card
// numbers only for an operator allowed to see them.
class TruckActivitySheet
{
public:
    static constexpr int MaxRows = 1000000;

    TruckActivitySheet(StoreEntityService& store, bool showCardNumbers, int maxRows = MaxRows);

    // Throws APIException(InvalidOperation) "Xlsx does not support more than
    // 1000000 rows." when more events match, before anything is written.
    QByteArray write(const TruckActivityQuery::Filter& filter, const common::ExportFormats& formats);

    static common::FileResult exportFor(const std::shared_ptr<StoreEntityService>& store,
                                        const std::shared_ptr<db::Administrator>& admin,
                                        const TruckActivityQuery::Filter& filter, const common::ExportFormats& formats);

private:
    StoreEntityService& _store;
    bool _showCardNumbers;
    int _maxRows;
};

} // namespace sarvik::backend
