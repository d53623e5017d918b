/*
 * Lays the tree and table form onto a page and reads the selections of both views for the page's
 * code. The constructor and the two visibility setters only store options; initialize applies
 * them, and the other methods read widget pointers that exist only after it.
 */
#include "masterdetail/GeneralTreeTablePane.h"

namespace sarvik::client {

GeneralTreeTablePane::GeneralTreeTablePane(bool showToolBar, const QString& leftHeader, const QString& rightHeader)
    : Ui_GeneralTreeTablePane(), leftHeader(leftHeader), rightHeader(rightHeader), showToolBar(showToolBar)
{
}

GeneralTreeTablePane::~GeneralTreeTablePane() = default;

void GeneralTreeTablePane::initialize(QWidget* widget)
{
    Q_ASSERT(widget);
    setupUi(widget);
    // Comes after setupUi, which creates the widgets this call sets up.
    tablepane::applyOptions(*this, treeMenuWrapper, "tree-left",
                            {showToolBar, leftHeader, rightHeader, treeToolBarVisible, paneToolBarVisible});
}

void GeneralTreeTablePane::setIsTreeToolBarVisible(bool visible)
{
    treeToolBarVisible = visible;
}

void GeneralTreeTablePane::setIsPaneToolBarVisible(bool visible)
{
    paneToolBarVisible = visible;
}

int GeneralTreeTablePane::treeSelectionCount() const
{
    // Rows 2 to 4 picked as one block give 1, rows 2 and 4 alone give 2.
    return tablepane::selectionCount(entries);
}

int GeneralTreeTablePane::detailsSelectionCount() const
{
    return tablepane::selectionCount(details);
}

void GeneralTreeTablePane::refreshTreeSelection()
{
    tablepane::refreshSelection(entries);
}

QFrame* GeneralTreeTablePane::getTreeMenuWrapper() const
{
    return treeMenuWrapper;
}

QFrame* GeneralTreeTablePane::getPaneMenuWrapper() const
{
    return paneMenuWrapper;
}

QWidget* GeneralTreeTablePane::getAdditionalWidgetWrapper() const
{
    return additionalControlsWrapper;
}

} // namespace sarvik::client
