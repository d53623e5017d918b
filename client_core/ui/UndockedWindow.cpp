/*
 * Does the casts between PageContainerWidget and QWidget here, where its full definition is
 * included, since the header only declares it.
 */
#include "ui/UndockedWindow.h"

#include "ui/PageContainerWidget.h"

namespace sarvik::client::undockedwindow {

QWidget* widgetOf(PageContainerWidget* window)
{
    return window;
}

sarvik::common::IDockableWidgetBase* panelOf(QWidget* window)
{
    const auto* container = qobject_cast<PageContainerWidget*>(window);
    return container ? container->page() : nullptr;
}

} // namespace sarvik::client::undockedwindow
