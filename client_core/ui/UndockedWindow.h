#pragma once

#include "porvane_client_core_export.h"
#include "ui/UIFactory.h"

#include <QString>

class QWidget;

namespace sarvik::common {
class IDockableWidgetBase;
}

namespace sarvik::client {

class PageContainerWidget;

// The undocked windows as the helpers and session services see them: a plain
// widget and the panel it hosts, so they need not know the window's class.
namespace undockedwindow {

PORVANE_CLIENT_CORE_EXPORT QWidget* widgetOf(PageContainerWidget* window);

// A new window hosting an I panel; throws as UIFactory::createUndockedWidget.
template <typename I>
QWidget* create(const QString& title, typename I::Arguments args = {})
{
    return widgetOf(UIFactory::createUndockedWidget<I>(title, std::move(args)));
}

// The panel of an undocked window; null for any other widget and once the
// panel is gone.
PORVANE_CLIENT_CORE_EXPORT sarvik::common::IDockableWidgetBase* panelOf(QWidget* window);

} // namespace undockedwindow

} // namespace sarvik::client
