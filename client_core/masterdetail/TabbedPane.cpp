#include "masterdetail/TabbedPane.h"

#include <QHBoxLayout>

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
    // A lone tab needs no tab bar.
    tabWidget->setTabBarAutoHide(true);
}

QHBoxLayout* TabbedPane::getToolbarLayout() const
{
    return toolBarWrapper ? qobject_cast<QHBoxLayout*>(toolBarWrapper->layout()) : nullptr;
}

void TabbedPane::loadData() {}

} // namespace sarvik::client
