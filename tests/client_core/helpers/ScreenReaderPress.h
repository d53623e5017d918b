#pragma once

// A screen reader's way through a form: it presses a button through the
// button's accessible "Press" action, which, unlike a click, moves no focus.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace fixtures {

// Gives the input the focus in its active window and types the text over
// what it holds (or, in a date's first part, over that part), leaving the
// cursor there: the edit is not finished.
inline bool typeAndStay(QWidget* input, const QString& text, bool overAll = true)
{
    QApplication::setActiveWindow(input->window());
    input->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([input] { return input->hasFocus(); }))
        return false;
    if (overAll)
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(input, text);
    return input->hasFocus();
}

// True once the button was clicked.
inline bool pressThroughAccessibleAction(QAbstractButton* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    if (!accessible || !accessible->actionInterface())
        return false;
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return !clicked.isEmpty() || clicked.wait();
}

// Presses the button through its accessible action and tells whether that
// clicked it: a refused press (a disabled button, one behind a modal window)
// presses nothing, a press taken is held down for a moment and then clicks,
// even when the button was let go meanwhile (its window lost the focus).
inline bool accessiblePressClicks(QAbstractButton* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    if (!accessible || !accessible->actionInterface())
        return false;
    QSignalSpy pressed(button, &QAbstractButton::pressed);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return !pressed.isEmpty() && (!clicked.isEmpty() || clicked.wait());
}

// Whether a screen reader is told the widget can be used.
inline bool accessiblyEnabled(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible && !accessible->state().disabled;
}

} // namespace fixtures
