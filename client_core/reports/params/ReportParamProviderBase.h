#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/IReportParamProvider.h"

namespace sarvik::client {

class IReportParamProviderMeta;

// The second base of every report parameter provider, the first being the
// widget it is. Providers override only the records they touch.
class PORVANE_CLIENT_CORE_EXPORT ReportParamProviderBase : public IReportParamProvider
{
public:
    ReportParamProviderBase();
    ReportParamProviderBase(const ReportParamProviderBase&) = delete;
    ReportParamProviderBase& operator=(const ReportParamProviderBase&) = delete;
    ~ReportParamProviderBase() override;

    void updateParams(common::ExportFormats& formats) override;
    void updateParams(common::WorktimeReportParams& params) override;
    void updateWidget(const common::ExportFormats& formats) override;
    void updateWidget(const common::WorktimeReportParams& params) override;
    void initConnections() override;
    int preferredColumn() const override;
    int verticalStretch() const override;

    IReportParamProviderMeta* meta;

protected:
    virtual void initConnectionsImpl() = 0;

private:
    bool connectionsInitialized = false;
};

} // namespace sarvik::client
