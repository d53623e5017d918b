/*
 * Runs an editor's rules and keeps two lists: the registered rules and, ordered by importance,
 * those that failed. validate() records the results, styles the widgets from the rules' states,
 * then either clears the errors or reports the first one through callback and signal. A rule's
 * revalidation signal leads back to validate(false).
 */
#include "validation/Validator.h"

#include "text/ModalMessageBox.h"
#include "validation/ValidationHelper.h"
#include "validation/ValidationRule.h"

#include <QWidget>

#include <algorithm>

namespace sarvik::client {

Validator::Validator(ErrorCallback errorCallback, ErrorsClearedCallback errorsClearedCallback, QObject* parent)
    : QObject(parent), errorCallback(std::move(errorCallback)), errorsClearedCallback(std::move(errorsClearedCallback))
{
}

Validator::~Validator() = default;

void Validator::addValidationRule(const std::shared_ptr<ValidationRule>& rule)
{
    Q_ASSERT(rule);
    rules.append(rule);
    connect(rule.get(), &ValidationRule::revalidationSuggested, this, &Validator::revalidationSuggested);
}

bool Validator::removeValidationRule(const std::shared_ptr<ValidationRule>& rule)
{
    // The signal, the error entry and the registration all go together. The result tells whether
    // the rule was registered.
    disconnectRule(rule);
    errors.removeAll(rule);
    return rules.removeOne(rule);
}

bool Validator::removeValidationRulesByWidget(QWidget* widget)
{
    // Gathered first, because removeValidationRule() changes the list being walked.
    QList<std::shared_ptr<ValidationRule>> affecting;
    for (const auto& rule : qAsConst(rules))
        if (rule->getAffectedWidgets().contains(widget))
            affecting.append(rule);
    for (const auto& rule : qAsConst(affecting))
        removeValidationRule(rule);
    return !affecting.isEmpty();
}

void Validator::clearValidationRules()
{
    // Others may share a rule and keep it alive, so its signal must be cut off here.
    for (const auto& rule : qAsConst(rules))
        disconnectRule(rule);
    rules.clear();
}

void Validator::disconnectRule(const std::shared_ptr<ValidationRule>& rule)
{
    disconnect(rule.get(), &ValidationRule::revalidationSuggested, this, &Validator::revalidationSuggested);
}

bool Validator::validate(bool force)
{
    // A copy: a rule's check may add or remove rules.
    const auto running = rules;
    for (const auto& rule : running) {
        // A rule skipped here keeps its earlier entry in the errors, so a failure from a forced
        // run still makes validate(false) answer false.
        if (force || rule->isAutoValidate())
            recordResult(rule, rule->validate());
    }
    applyWidgetStyles();
    if (errors.isEmpty()) {
        clearErrors();
        return true;
    }
    onError(errors.first()->getMessage());
    emit validationError(errors.first()->getMessage());
    return false;
}

// Keeps the errors in ascending importance; among equal importance the rule
// that failed first stays first.
void Validator::recordResult(const std::shared_ptr<ValidationRule>& rule, bool passed)
{
    if (passed) {
        errors.removeAll(rule);
        return;
    }
    // A rule that fails again keeps its place and is not listed twice.
    if (errors.contains(rule))
        return;
    // With importances 0, 2, 2 listed, a new 1 goes before the first 2, and a new 2 goes to the
    // end.
    const auto place = std::find_if(errors.begin(), errors.end(), [&rule](const auto& error) {
        return error->getImportance() > rule->getImportance();
    });
    errors.insert(place, rule);
}

QString Validator::getMostImportantValidationError() const
{
    return errors.isEmpty() ? QString() : errors.first()->getMessage();
}

QList<std::shared_ptr<ValidationRule>> Validator::getValidationRules() const
{
    return rules;
}

QList<std::shared_ptr<ValidationRule>> Validator::getValidationErrors() const
{
    return errors;
}

Validator::WidgetStates Validator::getWidgetStates() const
{
    WidgetStates states;
    // The smallest importance that has failed so far for each widget; a pass is not entered here,
    // so a later failure replaces it whatever its importance.
    QMap<QWidget*, int> failedImportance;
    for (const auto& rule : rules) {
        for (QWidget* widget : rule->getAffectedWidgets()) {
            if (!widget)
                continue;
            if (rule->getState() == ValidationRule::Valid) {
                if (!states.contains(widget))
                    states.insert(widget, {true, QString()});
                continue;
            }
            const auto recorded = failedImportance.constFind(widget);
            if (recorded != failedImportance.cend() && *recorded <= rule->getImportance())
                continue;
            // If importance 2 fails first and 1 later, 1 replaces its message; in the opposite
            // order the test above skips 2.
            states.insert(widget, {false, rule->getMessage()});
            failedImportance.insert(widget, rule->getImportance());
        }
    }
    return states;
}

void Validator::applyWidgetStyles()
{
    const WidgetStates states = getWidgetStates();
    for (auto state = states.cbegin(); state != states.cend(); ++state) {
        if (state->first)
            ValidationHelper::removeValidationErrorStyle(state.key());
        else
            ValidationHelper::applyValidationErrorStyle(state.key());
        state.key()->setToolTip(state->second);
    }
}

void Validator::clearErrors()
{
    // Also resets widgets of rules that have not run, which applyWidgetStyles() marks as failed.
    for (const auto& rule : qAsConst(rules)) {
        for (QWidget* widget : rule->getAffectedWidgets()) {
            if (!widget)
                continue;
            ValidationHelper::removeValidationErrorStyle(widget);
            widget->setToolTip(QString());
        }
    }
    // Emptied before the callback and the signal, so a receiver that asks for the errors finds
    // none.
    errors.clear();
    if (errorsClearedCallback)
        errorsClearedCallback();
    emit errorsCleared();
}

// The sender does not matter: the auto-validating rules all run, not just the one that asked.
void Validator::revalidationSuggested(const ValidationRule*)
{
    validate(false);
}

void Validator::onError(const QString& message)
{
    if (errorCallback)
        errorCallback(message);
}

void Validator::makeWarning(QWidget* parent)
{
    if (silentWarning)
        return;
    ModalMessageBox::Request warning;
    warning.icon = QMessageBox::Warning;
    warning.parent = parent;
    warning.title = tr("Validation error");
    warning.text = tr("There are some validation errors which must be corrected in order to continue.");
    warning.buttons = QMessageBox::Ok;
    ModalMessageBox::exec(warning);
}

bool Validator::getSilentWarning() const
{
    return silentWarning;
}

void Validator::setSilentWarning(bool silent)
{
    this->silentWarning = silent;
}

} // namespace sarvik::client
