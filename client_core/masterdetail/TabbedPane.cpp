#include "masterdetail/TabbedPane.h"

#include "helpers/GenericEventFilter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTabBar>

namespace sarvik::client {

TabbedPane::TabbedPane() : Ui_TabbedPane() {}

TabbedPane::~TabbedPane() = default;

void TabbedPane::initialize(QWidget* widget)
{
    initUi(widget);
}

void TabbedPane::initUi(QWidget* widget)
{
    Q_ASSERT(widget);
    setupUi(widget);
    // A lone tab needs no tab bar. Hidden, the bar would still take the tab
    // widget's turn of Tab, which then stopped at the widget before it.
    tabWidget->setTabBarAutoHide(true);
    QTabBar* bar = tabWidget->tabBar();
    const auto followShown = [bar](QObject*, QEvent* event) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            bar->setFocusPolicy(event->type() == QEvent::Show ? Qt::TabFocus : Qt::NoFocus);
        return false;
    };
    bar->installEventFilter(new GenericEventFilter(followShown, bar));
    bar->setFocusPolicy(bar->isVisibleTo(tabWidget) ? Qt::TabFocus : Qt::NoFocus);
}

QHBoxLayout* TabbedPane::getToolbarLayout() const
{
    return toolBarWrapper ? qobject_cast<QHBoxLayout*>(toolBarWrapper->layout()) : nullptr;
}

void TabbedPane::loadData() {}

} // namespace sarvik::client
