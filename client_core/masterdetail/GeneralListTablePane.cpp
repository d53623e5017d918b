/*
 * Builds the form onto a given widget and leaves options and selection handling to the shared
 * tablepane helpers. The constructor and the two visibility setters only store values, which
 * initialize passes on once, so the setters have to be called before it.
 */
#include "masterdetail/GeneralListTablePane.h"

namespace sarvik::client {

GeneralListTablePane::GeneralListTablePane(bool showToolBar, const QString& leftHeader, const QString& rightHeader)
    : Ui_GeneralListTablePane(), leftHeader(leftHeader), rightHeader(rightHeader), showToolBar(showToolBar)
{
}

GeneralListTablePane::~GeneralListTablePane() = default;

void GeneralListTablePane::initialize(QWidget* widget)
{
    Q_ASSERT(widget);
    // Creates the form's widgets, so it has to precede applyOptions, which is given
    // listMenuWrapper, and any use of the getters or selection counts.
    setupUi(widget);
    tablepane::applyOptions(*this, listMenuWrapper, "list-left",
                            {showToolBar, leftHeader, rightHeader, listToolBarVisible, paneToolBarVisible});
}

void GeneralListTablePane::setIsListToolBarVisible(bool visible)
{
    listToolBarVisible = visible;
}

void GeneralListTablePane::setIsPaneToolBarVisible(bool visible)
{
    paneToolBarVisible = visible;
}

int GeneralListTablePane::listSelectionCount() const
{
    return tablepane::selectionCount(entries);
}

int GeneralListTablePane::detailsSelectionCount() const
{
    return tablepane::selectionCount(details);
}

void GeneralListTablePane::refreshListSelection()
{
    tablepane::refreshSelection(entries);
}

QFrame* GeneralListTablePane::getListMenuWrapper() const
{
    return listMenuWrapper;
}

QFrame* GeneralListTablePane::getPaneMenuWrapper() const
{
    return paneMenuWrapper;
}

QWidget* GeneralListTablePane::getAdditionalWidgetWrapper() const
{
    return additionalControlsWrapper;
}

} // namespace sarvik::client
