#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportColumnsProvider.h"

namespace sarvik::client {

// Any column of the given levels.
class PORVANE_CLIENT_CORE_EXPORT ReportColumnsProviderAny : public ReportColumnsProvider
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::ColumnsAny;

    ReportColumnsProviderAny(std::shared_ptr<EntityManager> manager, int columnParameter,
                             const QList<common::ReportLevel>& levels, QWidget* parent);
    ~ReportColumnsProviderAny() override;

    ReportParamCategories handledParamCategories() const override;
};

} // namespace sarvik::client
