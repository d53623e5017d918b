/*
 * Shows a centred message where settings would otherwise stand; it holds no value and so overrides
 * neither updateParams nor updateWidget.
 */
#include "reports/params/ExportFormatsPlaceholderProvider.h"

#include "helpers/uihelper.h"

namespace sarvik::client {

ExportFormatsPlaceholderProvider::ExportFormatsPlaceholderProvider(QWidget* parent)
    : QLabel(tr("No settings available for the report type"), parent)
{
    setAlignment(Qt::AlignCenter);
    uihelper::setStyleProperty(this, "dialog-header", "h3", true);
}

QWidget* ExportFormatsPlaceholderProvider::asWidget()
{
    return this;
}

int ExportFormatsPlaceholderProvider::preferredColumn() const
{
    return 1;
}

// The label offers no input, so there is no change to pass on.
void ExportFormatsPlaceholderProvider::initConnectionsImpl() {}

} // namespace sarvik::client
