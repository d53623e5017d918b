#pragma once

#include "porvane_client_core_export.h"
#include "changecheck/ChangeRule.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace sarvik::client {

class ChangeChecker;

// Mix-in of editors that track their widgets' changes: owns a checker and
// checks its children's checkers along with its own.
class PORVANE_CLIENT_CORE_EXPORT ChangeCheckedBase
{
public:
    ChangeCheckedBase();
    virtual ~ChangeCheckedBase();
    ChangeCheckedBase(const ChangeCheckedBase&) = delete;
    ChangeCheckedBase& operator=(const ChangeCheckedBase&) = delete;

    ChangeChecker* getChangeChecker() const;
    // Not owned; checked and refreshed before this one.
    void addChildChecked(ChangeCheckedBase* child);

    void addRule(QWidget* widget, ChangeRule::Getter getter, const QVariant& storedValue, ChangeRule::Setter setter,
                 int changeSignals);
    // Rules that report and mark changes but cannot revert them.
    void addCheckedCheckBox(QCheckBox* checkBox);
    void addCheckedComboBox(QComboBox* comboBox);
    void addCheckedLineEdit(QLineEdit* lineEdit);
    void addCheckedSpinBox(QSpinBox* spinBox);

    // Children first, then a full check of the own checker.
    void checkChanges();
    // Children first; afterwards nothing is changed.
    void refreshRules();
    // The own checker's rules only.
    void clearRules();

protected:
    // Where an editor adds its rules.
    virtual void defineRules();

private:
    void addUnrevertable(QWidget* widget, ChangeRule::Getter getter);

    ChangeChecker* checker;
    QList<ChangeCheckedBase*> children;
};

} // namespace sarvik::client
