#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QObject>

class QEvent;
class QMenu;
class QToolBar;
class QToolButton;

namespace sarvik::client {

// The "»" a tool bar shows for the tools that do not fit. Qt's own takes no
// focus, offers a screen reader no press and lists no button added as a
// widget: attached to a bar, it takes the focus by Tab, opens by a click, by
// Space or by a screen reader's press, and offers the hidden buttons in the
// bar's order, each entry doing what pressing its button does. Every tool bar
// of the program has one. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ToolBarOverflow : public QObject
{
    Q_OBJECT

public:
    // Made once per bar, as its child; a later call returns the same one.
    static ToolBarOverflow* attach(QToolBar* bar);
    // The bar's "»".
    QToolButton* button() const;
    // Opens the menu of the hidden buttons under the "»", without waiting for
    // a choice.
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolBarOverflow(QToolBar* bar, QToolButton* more);
    void offerHiddenButtons();
    QList<QToolButton*> hiddenButtons() const;
    void fillMenu();

    QToolBar* bar;
    QToolButton* more;
    // Its own: the bar's layout empties Qt's menu of the "»" whenever it
    // places the buttons again, an open menu's among them.
    QMenu* menu;
};

} // namespace sarvik::client
