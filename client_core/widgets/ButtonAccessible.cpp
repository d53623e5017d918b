/*
 * Describes push and tool buttons to assistive technology and carries out the actions it asks for.
 * The factory makes an interface for one button, and each query reads the live widget, so nothing
 * is cached here. Role feeds the list of action names, and a requested action passes the enabled
 * and modal-window checks in doAction before pressOrToggle touches the button. Tool buttons take
 * their own branch nearly everywhere, because their popup mode decides what a press means.
 */
#include "widgets/ButtonAccessible.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace sarvik::client {

namespace {

// Where the text marks its accelerator with '&' ("&&" is an ampersand), as Qt reads it.
int acceleratorIndex(const QString& text)
{
    // Stepping by two skips both halves of "&&". In "Save && E&xit" the pair at 5 is passed over
    // and 9 is returned. A trailing '&' marks nothing, and the bound keeps at + 1 readable for
    // callers.
    for (int at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text.at(at + 1) != QLatin1Char('&'))
            return at;
    }
    return -1;
}

QString withoutAmpersands(const QString& text)
{
    QString shown;
    for (int at = 0; at < text.size(); ++at) {
        // Drops an '&' and keeps the character after it, even another '&': "Save && E&xit" becomes
        // "Save & Exit". A lone '&' at the end stays.
        if (text.at(at) == QLatin1Char('&') && at + 1 < text.size())
            ++at;
        shown += text.at(at);
    }
    return shown;
}

QString acceleratorOf(const QString& text)
{
    const int at = acceleratorIndex(text);
    return at < 0 ? QString() : QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text.at(at + 1);
}

} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button)
{
    // Objects connected to this signal are reported as controlled by the button. The choice is
    // made once, so a later setCheckable() does not change it.
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
}

QAccessibleInterface* ButtonAccessible::create(const QString&, QObject* object)
{
    // Check boxes and radio buttons are QAbstractButtons too, so the cast alone would let them in.
    // Returning null leaves the object to the other factories.
    auto* button = qobject_cast<QAbstractButton*>(object);
    // A tool bar's "»" has an interface of its own (ToolBarOverflowAccessible).
    if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)
        || object->inherits("QToolBarExtension"))
        return nullptr;
    return new ButtonAccessible(button);
}

QAbstractButton* ButtonAccessible::button() const
{
    // The static cast holds because the constructor accepts nothing but a QAbstractButton.
    return static_cast<QAbstractButton*>(widget());
}

QToolButton* ButtonAccessible::toolButton() const
{
    return qobject_cast<QToolButton*>(widget());
}

bool ButtonAccessible::isSplitButton() const
{
    const QToolButton* tool = toolButton();
    return tool && tool->menu() && tool->popupMode() == QToolButton::MenuButtonPopup;
}

QString ButtonAccessible::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Name) {
        text = widget()->accessibleName();
        // An accessible name set on the widget wins over the label. If both are empty, the base
        // class answers at the end.
        if (text.isEmpty())
            text = withoutAmpersands(button()->text());
    } else if (t == QAccessible::Accelerator) {
        const auto* push = qobject_cast<const QPushButton*>(widget());
        // A default button reports the Enter key in place of the letter marked in its label.
        if (push && push->isDefault())
            text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
        if (text.isEmpty())
            text = acceleratorOf(button()->text());
    }
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton* pressed = button();
    state.checkable = pressed->isCheckable();
    state.checked = pressed->isChecked();
    state.pressed = pressed->isDown();
    if (const auto* push = qobject_cast<const QPushButton*>(pressed)) {
        state.defaultButton = push->isDefault();
        state.hasPopup = push->menu() != nullptr;
    } else if (const QToolButton* tool = toolButton()) {
        state.hotTracked = tool->autoRaise();
        state.hasPopup = tool->menu() != nullptr;
    }
    return state;
}

QAccessible::Role ButtonAccessible::role() const
{
    if (const QToolButton* tool = toolButton()) {
        // The menu is tested before checkability, so a checkable tool button with a menu is
        // announced by its menu.
        if (!tool->menu())
            return tool->isCheckable() ? QAccessible::CheckBox : QAccessible::PushButton;
        return tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown : QAccessible::ButtonMenu;
    }
    const auto* push = qobject_cast<const QPushButton*>(widget());
    if (push && push->menu())
        return QAccessible::ButtonMenu;
    if (button()->isCheckable())
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
}

int ButtonAccessible::childCount() const
{
    // Only a split button counts its menu as a child; other tool buttons report none.
    if (toolButton())
        return isSplitButton() ? 1 : 0;
    return QAccessibleWidget::childCount();
}

QAccessibleInterface* ButtonAccessible::child(int index) const
{
    if (const QToolButton* tool = toolButton())
        return index == 0 && tool->menu() ? QAccessible::queryAccessibleInterface(tool->menu()) : nullptr;
    return QAccessibleWidget::child(index);
}

QStringList ButtonAccessible::buttonActionNames() const
{
    QStringList names;
    if (widget()->isEnabled()) {
        // Follows role(), so a checkable push button with a menu offers ShowMenu, not Toggle.
        switch (role()) {
        case QAccessible::ButtonMenu:
            names << showMenuAction();
            break;
        case QAccessible::RadioButton:
            names << toggleAction();
            break;
        default:
            names << (button()->isCheckable() ? toggleAction() : pressAction());
            break;
        }
    }
    return names + QAccessibleWidget::actionNames();
}

QStringList ButtonAccessible::actionNames() const
{
    const QToolButton* tool = toolButton();
    if (!tool)
        return buttonActionNames();
    QStringList names;
    if (widget()->isEnabled()) {
        if (tool->menu())
            names << showMenuAction();
        // With InstantPopup a click merely opens the menu, so ShowMenu stands alone. A plain
        // DelayedPopup button with a menu lists ShowMenu, then Press.
        if (tool->popupMode() != QToolButton::InstantPopup)
            names << buttonActionNames();
    }
    return names;
}

void ButtonAccessible::doAction(const QString& actionName)
{
    // Other actions, such as setting the focus, go to the base class without the two checks below.
    if (actionName != pressAction() && actionName != toggleAction() && actionName != showMenuAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Needed because toggle() would change even a disabled button.
    if (!widget()->isEnabled())
        return;
    if (uihelper::isBehindModalWindow(widget())) {
        qCInfo(lcPorvaneCore).noquote() << "A screen reader's" << actionName << "of" << text(QAccessible::Name)
                                        << "refused: a modal window is open";
        return;
    }
    pressOrToggle(actionName);
}

// As Qt's own interfaces do it.
void ButtonAccessible::pressOrToggle(const QString& actionName)
{
    if (QToolButton* tool = toolButton()) {
        if (actionName == pressAction()) {
            tool->click();
        } else if (actionName == showMenuAction()) {
            if (tool->popupMode() != QToolButton::InstantPopup) {
                // showMenu() returns only once the menu has closed, so the button must be drawn as
                // pressed beforehand.
                tool->setDown(true);
                tool->showMenu();
            }
        } else {
            tool->toggle();
        }
        return;
    }
    auto* push = qobject_cast<QPushButton*>(widget());
    // Toggle comes first, so it changes the state even if there is a menu; Press opens the menu if
    // one is set. animateClick() emits clicked() after a short delay, when this call has already
    // returned, whereas the tool button's click() runs its handlers before returning.
    if (actionName == toggleAction())
        button()->toggle();
    else if (push && push->menu())
        push->showMenu();
    else
        button()->animateClick();
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {button()->shortcut().toString()};
    return {};
}

} // namespace sarvik::client
