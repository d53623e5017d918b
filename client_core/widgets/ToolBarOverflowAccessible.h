#pragma once

#include <QAccessibleWidget>

class QToolButton;

namespace sarvik::client {

// What a screen reader finds for a tool bar's "»": Qt's own offers only
// "ShowMenu", which does nothing for a button that opens its menu on press.
// Here both "Press" and "ShowMenu" open the bar's ToolBarOverflow, without
// holding the reader's call, and neither does while a modal window covers the
// bar.
class ToolBarOverflowAccessible : public QAccessibleWidget
{
public:
    explicit ToolBarOverflowAccessible(QToolButton* button);

    // The factory (installed by AccessibleFactories): the interface of a
    // tool bar's "»", else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QToolButton* button() const;
};

} // namespace sarvik::client
