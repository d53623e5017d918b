#pragma once

#include "porvane_client_core_export.h"
#include "reports/ReportTimeSpan.h"

#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QString>

namespace sarvik::client {

// What the report dialog shows and asks about one report type.
class PORVANE_CLIENT_CORE_EXPORT IReportInfo
{
public:
    virtual common::ReportTypes reportType() const = 0;
    virtual QString name() const = 0;
    virtual QString description() const = 0;
    // A resource path.
    virtual QString icon() const = 0;
    // With the leading dot.
    virtual QString fileExtension() const = 0;
    virtual common::FileResult::FileType fileType() const = 0;
    // The saved-filter type under which the report's settings are stored.
    virtual db::SavedFilterFilterType filterType() const = 0;
    virtual ReportTimeSpan timeSpan() const = 0;
    // Offered only where the dialog serves batch exports.
    virtual bool batchExportOnly() const = 0;
    // Offered also where the dialog is restricted to events.
    virtual bool allowedForEventsOnly() const = 0;
    virtual ~IReportInfo();
};

} // namespace sarvik::client
