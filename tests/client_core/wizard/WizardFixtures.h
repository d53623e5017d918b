/*
 * Builds a wizard out of stub pages, so that a test can drive it and read back which page hooks
 * ran. WizardFixture makes one TestPage per stage, and these write "page:hook" entries to its
 * common log; a test steers a page through its public fields. HeldValidation supplies validation
 * functions whose tasks block on a semaphore until the test releases them. The task service must
 * be in Given before a fixture is constructed, since the task manager and the wizard take it from
 * there.
 */
#pragma once

#include "../widgets/TestServices.h"

#include "widgets/OverlayWaitingSpinner.h"
#include "wizard/WizardDialogBase.h"
#include "wizard/WizardDialogStage.h"
#include "wizard/WizardPageBase.h"

#include <QLabel>
#include <QPushButton>
#include <QSemaphore>

namespace fixtures {

// A page that records its hooks in a shared log and answers as told.
class TestPage : public sarvik::client::WizardPageBase
{
public:
    using Validation = std::function<std::shared_ptr<qorb::common::AsyncFunction<bool>>()>;

    // The page keeps the log as a plain pointer, so the log must outlive it. The label may be
    // null.
    TestPage(QString name, QStringList* log, qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* root,
             QLabel* label)
        : WizardPageBase(root->getTaskService(), root, label, {}), name(std::move(name)), log(log)
    {
    }

    bool hasValidationErrors() override { return errors; }
    void onPageEnter() override { record("enter"); }
    void onPageLeave() override { record("leave"); }
    // The comma logs the call first and then yields allowNext, so a refused move leaves its entry
    // too.
    bool preNextOperations() override { return record("preNext"), allowNext; }
    void postNextOperations() override { record("postNext"); }
    void postPreviousOperations() override { record("postPrevious"); }
    void postDiscardOperations() override { record("postDiscard"); }
    void postFinishOperations() override { record("postFinish"); }
    std::shared_ptr<qorb::common::AsyncFunction<bool>> getAsyncValidationTask() override
    {
        return validation ? validation() : nullptr;
    }
    void onReadOnlyChanged() override { record(getIsReadOnly() ? "readOnly" : "editable"); }

    void record(const char* hook) { log->append(name + QLatin1Char(':') + QLatin1String(hook)); }

    QString name;
    QStringList* log;
    bool errors = false;
    bool allowNext = true;
    Validation validation;
};

// A validation task that answers once the test lets it.
class HeldValidation
{
public:
    explicit HeldValidation(std::shared_ptr<qorb::common::AsyncTaskService> service) : service(std::move(service)) {}
    // Lets every body still waiting go.
    ~HeldValidation() { gate->release(100); }

    TestPage::Validation asValidation(bool answer)
    {
        // Captures the service and the common gate by value, not this, so a task that outlives the
        // HeldValidation still has its semaphore.
        return [service = service, gate = gate, answer] {
            return service->createFunction<bool>(
                [gate, answer](std::shared_ptr<qorb::common::AsyncFunction<bool>> task) {
                    // One permit lets one body through; the others go on waiting.
                    gate->acquire();
                    task->setResult(answer);
                });
        };
    }
    void release() { gate->release(); }

private:
    std::shared_ptr<qorb::common::AsyncTaskService> service;
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
};

// A wizard with named stages A, B, C, ... over the test services.
struct WizardFixture
{
    explicit WizardFixture(int stageCount, int mask = sarvik::client::WizardHelper::InnerPageButtonMask)
        : root(Given<qorb::common::AsyncTaskService>::instance), wizard(Given<qorb::common::AsyncTaskService>::instance)
    {
        // Names count up from A, so i = 2 gives stage C.
        for (int i = 0; i < stageCount; ++i)
            addPage(QString(QChar('A' + i)), mask);
        wizard.resize(908, 650);
    }

    TestPage* addPage(const QString& name, int mask)
    {
        auto page = std::make_shared<TestPage>(name, &log, &root, wizard.getHostValidationLabel());
        pages.append(page);
        stages.append(wizard.addStage(page, mask, name, -1));
        return page.get();
    }

    QPushButton* button(const char* name) { return wizard.findChild<QPushButton*>(QLatin1String(name)); }
    QStringList stageNames()
    {
        QStringList names;
        for (int i = 0; i < wizard.count(); ++i)
            names << wizard.getStageName(i);
        return names;
    }

    // Members are destroyed from the bottom up, so log and root go last and stay valid for pages
    // that still point to them.
    QStringList log;
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> root;
    sarvik::client::WizardDialogBase wizard;
    QList<std::shared_ptr<TestPage>> pages;
    QList<std::shared_ptr<sarvik::client::WizardDialogStage>> stages;
};

} // namespace fixtures
