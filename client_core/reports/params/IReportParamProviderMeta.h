#pragma once

#include "porvane_client_core_export.h"

#include <QObject>

namespace sarvik::client {

// The signal object of a report parameter provider; the providers are not
// all QObjects of their own meta class.
class PORVANE_CLIENT_CORE_EXPORT IReportParamProviderMeta : public QObject
{
    Q_OBJECT

public:
    IReportParamProviderMeta();
    ~IReportParamProviderMeta() override;

Q_SIGNALS:
    void filterUpdated();
};

} // namespace sarvik::client
