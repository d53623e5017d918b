#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>

#include <functional>
#include <memory>

class QWidget;

namespace sarvik::client {

class ValidationRule;

// Runs the validation rules of one editor, keeps the failed ones in
// ascending importance, marks their widgets and reports the most important
// message.
class PORVANE_CLIENT_CORE_EXPORT Validator : public QObject
{
    Q_OBJECT

public:
    using ErrorCallback = std::function<void(const QString&)>;
    using ErrorsClearedCallback = std::function<void()>;
    // Per widget: whether it passed, and the message that marks it.
    using WidgetStates = QMap<QWidget*, QPair<bool, QString>>;

    // Either callback may be empty.
    Validator(ErrorCallback errorCallback, ErrorsClearedCallback errorsClearedCallback, QObject* parent = nullptr);
    ~Validator() override;

    void addValidationRule(const std::shared_ptr<ValidationRule>& rule);
    // Leaves the widgets' styles as they are.
    bool removeValidationRule(const std::shared_ptr<ValidationRule>& rule);
    bool removeValidationRulesByWidget(QWidget* widget);
    // Leaves the errors as they are.
    void clearValidationRules();

    // Runs the auto-validating rules, and with force every rule. True when
    // no rule is among the errors afterwards.
    bool validate(bool force);
    QString getMostImportantValidationError() const;
    QList<std::shared_ptr<ValidationRule>> getValidationRules() const;
    QList<std::shared_ptr<ValidationRule>> getValidationErrors() const;
    // A failed rule wins over passed ones; among failed ones the smallest
    // importance, the earlier rule on a tie. A rule that has not run counts
    // as failed.
    WidgetStates getWidgetStates() const;

    // The modal warning that a save is refused, unless silenced.
    void makeWarning(QWidget* parent);
    bool getSilentWarning() const;
    void setSilentWarning(bool silent);

public slots:
    virtual void clearErrors();
    virtual void revalidationSuggested(const sarvik::client::ValidationRule* rule);
    virtual void onError(const QString& message);
    virtual void applyWidgetStyles();

signals:
    void validationError(const QString& error);
    void errorsCleared();

private:
    void disconnectRule(const std::shared_ptr<ValidationRule>& rule);
    void recordResult(const std::shared_ptr<ValidationRule>& rule, bool passed);

    QList<std::shared_ptr<ValidationRule>> rules;
    QList<std::shared_ptr<ValidationRule>> errors;
    ErrorCallback errorCallback;
    ErrorsClearedCallback errorsClearedCallback;
    bool silentWarning = false;
};

} // namespace sarvik::client
