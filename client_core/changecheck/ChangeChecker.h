#pragma once

#include "porvane_client_core_export.h"
#include "changecheck/ChangeRule.h"

#include <QMap>
#include <QObject>

#include <memory>

namespace sarvik::client {

// The change rules of one editor, one per widget, re-checked on the widgets'
// own change signals.
class PORVANE_CLIENT_CORE_EXPORT ChangeChecker : public QObject
{
    Q_OBJECT

public:
    // Bits of the change-signal mask: each connects that signal of the
    // widget, when it has one, to checkChanges.
    enum ChangeSignal : unsigned {
        EditingFinished = 1,
        TextChangedString = 2,
        TextChanged = 4,
        Toggled = 8,
        CurrentIndexChanged = 16,
        ValueChanged = 32,
        DateTimeChanged = 64,
        SelectedEntitiesChanged = 128,
        AllSignals = 255,
    };

    explicit ChangeChecker(QObject* parent = nullptr);
    ~ChangeChecker() override;

    // An invalid stored value stores the widget's current value. Replaces an
    // earlier rule of the same widget; the rule goes when the widget does.
    void addRule(QWidget* widget, ChangeRule::Getter getter, const QVariant& storedValue, ChangeRule::Setter setter,
                 unsigned changeSignals);
    bool hasChanges() const;
    // The current values become the stored ones.
    void refreshRules();
    void clearRules();
    // Disabled checking reports no changes.
    void enableChecking(bool enabled);
    bool isCheckingEnabled() const;
    int getRuleCount() const;

public slots:
    // Through a change signal of a widget with a rule: checks that rule only.
    // Otherwise checks every rule and reports whether any is changed.
    virtual void checkChanges();
    void doRevert();

signals:
    void checkedChanges(bool changed);
    void reverted();

private:
    void connectChangeSignals(QWidget* widget, unsigned changeSignals);
    void forgetWidget(QWidget* widget);

    QMap<QWidget*, std::shared_ptr<ChangeRule>> rules;
    bool checkingEnabled = true;
};

} // namespace sarvik::client
