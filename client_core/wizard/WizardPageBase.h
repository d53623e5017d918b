#pragma once

#include "porvane_client_core_export.h"
#include "validation/ValidatedBase.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/TaskManager.h"

#include <QMap>
#include <QTime>
#include <QVariant>
#include <QWidget>

#include <memory>

class QLabel;

namespace sarvik::client {

class EntityManager;

// One step of a wizard. The wizard calls the hooks around every move; a
// hook answering false keeps the wizard where it is.
class PORVANE_CLIENT_CORE_EXPORT WizardPageBase : public QWidget,
                                                  public ValidatedBase,
                                                  public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledChild>
{
    Q_OBJECT

public:
    ~WizardPageBase() override;

    // Calls onReadOnlyChanged() even when the flag does not change.
    void setIsReadOnly(bool readOnly);
    bool getIsReadOnly() const;

    QLabel* getValidationLabel() override;
    // Return and Enter that no child took never reach the wizard.
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void onPageEnter();
    virtual void onPageLeave();
    virtual bool preNextOperations();
    virtual void postNextOperations();
    virtual bool prePreviousOperations();
    virtual void postPreviousOperations();
    virtual bool preDetailsOperations();
    virtual void postDetailsOperations();
    virtual bool preDiscardOperations();
    virtual void postDiscardOperations();
    virtual bool preFinishOperations();
    virtual void postFinishOperations();
    // A page that returns a task is validated by it (true = valid) before
    // the wizard leaves it forwards or finishes.
    virtual std::shared_ptr<qorb::common::AsyncFunction<bool>> getAsyncValidationTask();

protected:
    WizardPageBase(std::shared_ptr<qorb::common::AsyncTaskService> service,
                   qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                   QLabel* validationLabel, QMap<QString, QVariant> pageArgs);

    virtual void onReadOnlyChanged();
    QTime timeSecTo59(const QTime& time);

    std::shared_ptr<EntityManager> entityManager;
    // Free for derived pages.
    std::shared_ptr<void> extension;

private:
    QLabel* pageValidationLabel;
    bool readOnly = false;
};

} // namespace sarvik::client
