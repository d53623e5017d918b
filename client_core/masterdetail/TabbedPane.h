#pragma once

#include "porvane_client_core_export.h"

#include "ui_TabbedPane.h"

class QHBoxLayout;
class QWidget;

namespace sarvik::client {

// A tool bar over a tab widget, built onto the page given to initialize.
// Not a widget; copies share the widgets.
class PORVANE_CLIENT_CORE_EXPORT TabbedPane : public Ui_TabbedPane
{
public:
    TabbedPane();
    TabbedPane(const TabbedPane&) = default;
    TabbedPane& operator=(const TabbedPane&) = default;
    virtual ~TabbedPane();

    void initialize(QWidget* widget);
    QHBoxLayout* getToolbarLayout() const;

protected:
    void initUi(QWidget* widget);
    void loadData();
};

} // namespace sarvik::client
