#pragma once

#include "sarvik/common/dto/AccessMapHeaders.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QByteArray>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The access map: every privilege with its subject, location and time
// profile, and what the grid's rows, columns and filters need.
class AccessMapStore
{
public:
    explicit AccessMapStore(std::shared_ptr<StoreEntityService> store);

    // Clones of the current records the map shows.
    common::AccessMapResult read() const;
    // The grid as a workbook: the subjects and locations of the headers
    // (all of them when a list is empty), each cell its time profile's name.
    QByteArray exportSheet(const common::AccessMapHeaders& subjects, const common::AccessMapHeaders& locations,
                           const common::ExportFormats& formats, const common::XlsxExportTheme& theme) const;

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
