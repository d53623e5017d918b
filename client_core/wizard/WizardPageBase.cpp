#include "wizard/WizardPageBase.h"

#include "entitymanager/EntityManager.h"

#include <QKeyEvent>

namespace sarvik::client {

WizardPageBase::WizardPageBase(std::shared_ptr<qorb::common::AsyncTaskService> service,
                               qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                               QLabel* validationLabel, QMap<QString, QVariant>)
    : QWidget(nullptr), TaskManager(std::move(service), parentManager), pageValidationLabel(validationLabel)
{
    installEventFilter(this);
}

WizardPageBase::~WizardPageBase() = default;

void WizardPageBase::setIsReadOnly(bool value)
{
    readOnly = value;
    onReadOnlyChanged();
}

bool WizardPageBase::getIsReadOnly() const
{
    return readOnly;
}

QLabel* WizardPageBase::getValidationLabel()
{
    return pageValidationLabel;
}

bool WizardPageBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void WizardPageBase::onReadOnlyChanged() {}
void WizardPageBase::onPageEnter() {}
void WizardPageBase::onPageLeave() {}

bool WizardPageBase::preNextOperations()
{
    return true;
}

void WizardPageBase::postNextOperations() {}

bool WizardPageBase::prePreviousOperations()
{
    return true;
}

void WizardPageBase::postPreviousOperations() {}

bool WizardPageBase::preDetailsOperations()
{
    return true;
}

void WizardPageBase::postDetailsOperations() {}

bool WizardPageBase::preDiscardOperations()
{
    return true;
}

void WizardPageBase::postDiscardOperations() {}

bool WizardPageBase::preFinishOperations()
{
    return true;
}

void WizardPageBase::postFinishOperations() {}

std::shared_ptr<qorb::common::AsyncFunction<bool>> WizardPageBase::getAsyncValidationTask()
{
    return {};
}

QTime WizardPageBase::timeSecTo59(const QTime& time)
{
    return time;
}

} // namespace sarvik::client
