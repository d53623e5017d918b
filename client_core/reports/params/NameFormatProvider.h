#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ComboBoxParamProvider.h"
#include "reports/params/WithHandledCategory.h"

#include <memory>

namespace sarvik::client::core {
class ISettingsCache;
}

namespace sarvik::client {

// The format of users' names in the file. Hidden, it gives the stored
// system format whatever the box shows.
class PORVANE_CLIENT_CORE_EXPORT NameFormatProvider
    : public WithHandledCategory<NameFormatProvider, ComboBoxParamProvider>
{
    Q_OBJECT

public:
    static constexpr ReportParamCategories HandledCategory = ReportParamCategories::NameFormat;

    NameFormatProvider(std::shared_ptr<core::ISettingsCache> settingsCache, QWidget* parent);

    void updateParams(common::ExportFormats& formats) override;
    void updateWidget(const common::ExportFormats& formats) override;
    using ReportParamProviderBase::updateParams;
    using ReportParamProviderBase::updateWidget;

Q_SIGNALS:
    void nameFormatChanged(const QString& nameFormat);

private:
    QString currentNameFormat() const;
    // Empty when the cache lacks the key: a missing setting must not throw
    // out of a signal handler.
    QString storedNameFormat() const;

    std::shared_ptr<core::ISettingsCache> settingsCache;
};

} // namespace sarvik::client
