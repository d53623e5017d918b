#pragma once

#include "porvane_client_core_export.h"

#include <QAccessibleWidget>

class QAbstractButton;
class QToolButton;

namespace sarvik::client {

// What a screen reader finds for every push button and tool button of the
// program: what Qt's own interface says of it (Qt's classes are not public,
// so this says it again), with one rule more: while a modal window covers the
// button, its Press, Toggle and ShowMenu do nothing. Qt keeps the mouse and
// the keys from a window behind a modal window, not a screen reader's press,
// and the button would act behind it: open a second window over it, or leave
// the page whose code goes on in the modal window once it closes. So no
// button acts there, those there are and those added later. Check boxes and
// radio buttons, which only change a state, keep Qt's interface.
class PORVANE_CLIENT_CORE_EXPORT ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton* button);

    // The factory (installed by AccessibleFactories): the interface of a
    // push or tool button, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
    // Null for a push button.
    QToolButton* toolButton() const;
    bool isSplitButton() const;
    QStringList buttonActionNames() const;
    void pressOrToggle(const QString& actionName);
};

} // namespace sarvik::client
