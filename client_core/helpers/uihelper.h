#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QVariant>

class QWidget;

// Styling and wiring helpers shared by every page, dialog and widget.
namespace sarvik::client::uihelper {

// Sets a dynamic property that style sheets select on. With repolish the
// widget is re-polished and updated at once, so the matching rules apply
// without waiting for the next polish.
PORVANE_CLIENT_CORE_EXPORT void setStyleProperty(QWidget* widget, const char* name, const QVariant& value,
                                                 bool repolish);
// The same on every widget, always re-polished.
PORVANE_CLIENT_CORE_EXPORT void setStyleProperty(const QList<QWidget*>& widgets, const char* name,
                                                 const QVariant& value);

} // namespace sarvik::client::uihelper
