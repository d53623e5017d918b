/*
 * Keeps one rule per widget and turns the widgets' change signals into checkedChanges reports. The
 * signals chosen by a rule's mask run checkChanges, which looks up the sender and checks that
 * widget's rule alone; a call without such a sender checks them all. While checking is disabled,
 * both ways report no change.
 */
#include "changecheck/ChangeChecker.h"

#include <QMetaMethod>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace sarvik::client {

namespace {

// The change signal of each mask bit, lowest bit first.
const char* const changeSignatures[] = {
    "editingFinished()",
    "textChanged(QString)",
    "textChanged()",
    "toggled(bool)",
    "currentIndexChanged(int)",
    "valueChanged(int)",
    "dateTimeChanged(QDateTime)",
    "selectedEntitiesChanged()",
};
// An entry's position is its bit number, so the table must keep the order of ChangeSignal:
// "toggled(bool)" at position 3 belongs to 1 << 3 = 8.
static_assert(std::size(changeSignatures) == 8, "one signal per mask bit");

} // namespace

ChangeChecker::ChangeChecker(QObject* parent) : QObject(parent) {}

ChangeChecker::~ChangeChecker() = default;

void ChangeChecker::addRule(QWidget* widget, ChangeRule::Getter getter, const QVariant& storedValue,
                            ChangeRule::Setter setter, unsigned changeSignals)
{
    Q_ASSERT(widget && getter);
    forgetWidget(widget);
    // The getter must be called here, before it is moved into the rule.
    const QVariant value = storedValue.isValid() ? storedValue : getter();
    rules.insert(widget, std::make_shared<ChangeRule>(widget, std::move(getter), value, std::move(setter)));
    connectChangeSignals(widget, changeSignals);
    // The pointer serves only as a map key here; the widget is already being destroyed and must
    // not be dereferenced.
    connect(widget, &QObject::destroyed, this, [this, widget] { rules.remove(widget); });
}

// Looks signals up by name, as only the widget's run-time class tells which it has. Mask 3 selects
// bits 0 and 1, editingFinished and textChanged(QString). A signal the widget lacks gives index -1
// and is skipped, so AllSignals can be passed for a check box too.
void ChangeChecker::connectChangeSignals(QWidget* widget, unsigned changeSignals)
{
    const QMetaObject* meta = widget->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("checkChanges()"));
    for (std::size_t bit = 0; bit < std::size(changeSignatures); ++bit) {
        if (!(changeSignals & (1u << bit)))
            continue;
        const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(changeSignatures[bit]).constData());
        if (index >= 0)
            connect(widget, meta->method(index), this, slot);
    }
}

// Drops the widget's rule and every connection of the widget to the checker,
// so a replaced rule is not checked twice per change.
void ChangeChecker::forgetWidget(QWidget* widget)
{
    if (rules.remove(widget))
        disconnect(widget, nullptr, this, nullptr);
}

void ChangeChecker::checkChanges()
{
    if (!checkingEnabled) {
        emit checkedChanges(false);
        return;
    }
    // Outside a signal's delivery sender() is null, which is not a key of the map, so a direct
    // call goes on to the full check.
    const auto senderRule = rules.constFind(qobject_cast<QWidget*>(sender()));
    if (senderRule != rules.cend()) {
        emit checkedChanges((*senderRule)->checkChanged());
        return;
    }
    bool changed = false;
    // The rule's check stands left of the || so that it runs, and updates its widget's mark, even
    // after a change was found.
    for (const auto& rule : qAsConst(rules))
        changed = rule->checkChanged() || changed;
    emit checkedChanges(changed);
}

// Unlike checkChanges, leaves the widgets' marks alone and emits nothing.
bool ChangeChecker::hasChanges() const
{
    if (!checkingEnabled)
        return false;
    return std::any_of(rules.cbegin(), rules.cend(), [](const auto& rule) { return rule->hasChange(); });
}

// Emits no checkedChanges itself: that comes from checkChanges, set off by the setters' change
// signals.
void ChangeChecker::doRevert()
{
    // A copy: the setters' change signals may reach code that edits the rules.
    const auto reverting = rules;
    for (const auto& rule : reverting)
        rule->revertChanges();
    emit reverted();
}

void ChangeChecker::refreshRules()
{
    for (const auto& rule : qAsConst(rules))
        rule->refreshValue();
    checkChanges();
}

void ChangeChecker::clearRules()
{
    for (QWidget* widget : rules.keys())
        disconnect(widget, nullptr, this, nullptr);
    rules.clear();
}

void ChangeChecker::enableChecking(bool enabled)
{
    checkingEnabled = enabled;
    // The rules get the flag too, as a revert checks them directly, past the checker's own test.
    for (const auto& rule : qAsConst(rules))
        rule->setEnabled(enabled);
    checkChanges();
}

bool ChangeChecker::isCheckingEnabled() const
{
    return checkingEnabled;
}

int ChangeChecker::getRuleCount() const
{
    return rules.size();
}

} // namespace sarvik::client
