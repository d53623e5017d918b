#pragma once

// What the list and the tree page panes share: both forms name their
// widgets alike, apart from the left tool strip.

#include <QAbstractItemView>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QString>

namespace sarvik::client::tablepane {

struct Options
{
    bool showToolBar = true;
    QString leftHeader;
    QString rightHeader;
    bool leftToolBarVisible = true;
    bool paneToolBarVisible = true;
};

template <typename Form>
void applyOptions(Form& form, QFrame* leftMenuWrapper, const char* leftPaneRole, const Options& options)
{
    form.leftPane->setProperty("page-pane", QString::fromLatin1(leftPaneRole));
    leftMenuWrapper->setProperty("toolbar", QStringLiteral("grey"));
    form.paneMenuWrapper->setProperty("toolbar", QStringLiteral("grey"));
    form.toolBarWrapper->setVisible(options.showToolBar);
    // Without a left header neither header is shown: a lone right header
    // would look misplaced.
    const bool headers = !options.leftHeader.isEmpty();
    form.leftPaneHeader->setVisible(headers);
    form.rightPaneHeader->setVisible(headers);
    if (headers) {
        form.leftPaneHeader->setText(options.leftHeader);
        form.rightPaneHeader->setText(options.rightHeader);
        form.leftPaneHeader->setProperty("dialog-header", QStringLiteral("h1"));
        form.rightPaneHeader->setProperty("dialog-header", QStringLiteral("h1"));
    }
    leftMenuWrapper->setVisible(options.leftToolBarVisible);
    form.paneMenuWrapper->setVisible(options.paneToolBarVisible);
}

// Ranges of the current selection, not rows.
inline int selectionCount(const QAbstractItemView* view)
{
    return view && view->selectionModel() ? view->selectionModel()->selection().count() : 0;
}

// Lets every listener read the selection again.
inline void refreshSelection(const QAbstractItemView* view)
{
    QItemSelectionModel* model = view ? view->selectionModel() : nullptr;
    if (!model || !model->hasSelection())
        return;
    Q_EMIT model->selectionChanged(model->selection(), QItemSelection());
}

} // namespace sarvik::client::tablepane
