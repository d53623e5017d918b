/*
 * Gives an editor a change checker of its own and passes checks and refreshes down to child
 * editors, children first. Results are not merged: each checker reports through its own signal.
 */
#include "changecheck/ChangeCheckedBase.h"

#include "changecheck/ChangeChecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace sarvik::client {

ChangeCheckedBase::ChangeCheckedBase() : checker(new ChangeChecker) {}

ChangeCheckedBase::~ChangeCheckedBase()
{
    // The checker was created without a QObject parent, so it has to be deleted here.
    delete checker;
}

ChangeChecker* ChangeCheckedBase::getChangeChecker() const
{
    return checker;
}

// Children are kept as plain pointers and are not dropped when they die, so a child must outlive
// later checks. A cycle of children would recurse without end.
void ChangeCheckedBase::addChildChecked(ChangeCheckedBase* child)
{
    Q_ASSERT(child && child != this);
    children.append(child);
}

void ChangeCheckedBase::addRule(QWidget* widget, ChangeRule::Getter getter, const QVariant& storedValue,
                                ChangeRule::Setter setter, int changeSignals)
{
    checker->addRule(widget, std::move(getter), storedValue, std::move(setter), static_cast<unsigned>(changeSignals));
}

void ChangeCheckedBase::addUnrevertable(QWidget* widget, ChangeRule::Getter getter)
{
    // Read before the getter is moved into the rule. The empty setter is needed because ChangeRule
    // asserts that it has one; a revert then leaves the value as it is.
    QVariant current = getter();
    checker->addRule(
        widget, std::move(getter), current, [](QWidget*, const QVariant&) {}, ChangeChecker::AllSignals);
}

void ChangeCheckedBase::addCheckedCheckBox(QCheckBox* checkBox)
{
    addUnrevertable(checkBox, [checkBox] { return QVariant(checkBox->isChecked()); });
}

void ChangeCheckedBase::addCheckedComboBox(QComboBox* comboBox)
{
    addUnrevertable(comboBox, [comboBox] { return QVariant(comboBox->currentIndex()); });
}

void ChangeCheckedBase::addCheckedLineEdit(QLineEdit* lineEdit)
{
    addUnrevertable(lineEdit, [lineEdit] { return QVariant(lineEdit->text()); });
}

void ChangeCheckedBase::addCheckedSpinBox(QSpinBox* spinBox)
{
    addUnrevertable(spinBox, [spinBox] { return QVariant(spinBox->value()); });
}

void ChangeCheckedBase::checkChanges()
{
    for (ChangeCheckedBase* child : qAsConst(children))
        child->checkChanges();
    checker->checkChanges();
}

void ChangeCheckedBase::refreshRules()
{
    for (ChangeCheckedBase* child : qAsConst(children))
        child->refreshRules();
    checker->refreshRules();
    checker->checkChanges();
}

void ChangeCheckedBase::clearRules()
{
    checker->clearRules();
}

void ChangeCheckedBase::defineRules() {}

} // namespace sarvik::client
