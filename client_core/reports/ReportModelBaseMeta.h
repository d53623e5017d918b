#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/ReportLevel.h"

#include <QObject>

namespace sarvik::client {

// The signals of a report model base: what was stored, by level.
class PORVANE_CLIENT_CORE_EXPORT ReportModelBaseMeta : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void aggregatedDataChanged(sarvik::common::ReportLevel level);
    void intervalDataChanged(sarvik::common::ReportLevel level);
    void balanceDataChanged();
};

} // namespace sarvik::client
