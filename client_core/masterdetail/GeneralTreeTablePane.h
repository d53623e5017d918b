#pragma once

#include "porvane_client_core_export.h"

#include "masterdetail/TablePaneSupport.h"
#include "ui_GeneralTreeTablePane.h"

#include <QString>

class QWidget;

namespace sarvik::client {

// A tree beside a table, each with a tool strip, under a tool bar. Not a
// widget: it builds its form onto the page given to initialize and keeps
// the widget pointers; the widgets belong to that page. Copies share them.
class PORVANE_CLIENT_CORE_EXPORT GeneralTreeTablePane : public Ui_GeneralTreeTablePane
{
public:
    GeneralTreeTablePane(bool showToolBar, const QString& leftHeader, const QString& rightHeader);
    GeneralTreeTablePane(const GeneralTreeTablePane&) = default;
    GeneralTreeTablePane& operator=(const GeneralTreeTablePane&) = default;
    virtual ~GeneralTreeTablePane();

    void initialize(QWidget* widget);

    // Read by initialize only: call them before it.
    void setIsTreeToolBarVisible(bool visible);
    void setIsPaneToolBarVisible(bool visible);

    int treeSelectionCount() const;
    int detailsSelectionCount() const;
    void refreshTreeSelection();

    QFrame* getTreeMenuWrapper() const;
    QFrame* getPaneMenuWrapper() const;
    QWidget* getAdditionalWidgetWrapper() const;

private:
    QString leftHeader;
    QString rightHeader;
    bool showToolBar;
    bool treeToolBarVisible = true;
    bool paneToolBarVisible = true;
};

} // namespace sarvik::client
