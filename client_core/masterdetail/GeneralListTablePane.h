#pragma once

#include "porvane_client_core_export.h"

#include "masterdetail/TablePaneSupport.h"
#include "ui_GeneralListTablePane.h"

#include <QString>

class QWidget;

namespace sarvik::client {

// A list beside a table, each with a tool strip, under a tool bar. Not a
// widget: it builds its form onto the page given to initialize and keeps
// the widget pointers; the widgets belong to that page. Copies share them.
class PORVANE_CLIENT_CORE_EXPORT GeneralListTablePane : public Ui_GeneralListTablePane
{
public:
    GeneralListTablePane(bool showToolBar, const QString& leftHeader, const QString& rightHeader);
    GeneralListTablePane(const GeneralListTablePane&) = default;
    GeneralListTablePane& operator=(const GeneralListTablePane&) = default;
    virtual ~GeneralListTablePane();

    void initialize(QWidget* widget);

    // Read by initialize only: call them before it.
    void setIsListToolBarVisible(bool visible);
    void setIsPaneToolBarVisible(bool visible);

    int listSelectionCount() const;
    int detailsSelectionCount() const;
    void refreshListSelection();

    QFrame* getListMenuWrapper() const;
    QFrame* getPaneMenuWrapper() const;
    QWidget* getAdditionalWidgetWrapper() const;

private:
    QString leftHeader;
    QString rightHeader;
    bool showToolBar;
    bool listToolBarVisible = true;
    bool paneToolBarVisible = true;
};

} // namespace sarvik::client
