/*
 * Stands between a component and leaving it: without changes leaving is allowed at once, otherwise
 * the operator's answer decides. Saving and discarding are only requested by signal, so the
 * component must connect both.
 */
#include "changecheck/ChangeTrackerLeaveBlocker.h"

#include "text/ModalMessageBox.h"
#include "sarvik/common/ui/IChangeTracker.h"

#include <QWidget>

namespace sarvik::client {

ChangeTrackerLeaveBlocker::ChangeTrackerLeaveBlocker(QWidget* parent, sarvik::common::IChangeTracker* tracker)
    : QObject(parent), questionParent(parent), tracker(tracker)
{
    Q_ASSERT(tracker);
}

ChangeTrackerLeaveBlocker::~ChangeTrackerLeaveBlocker() = default;

bool ChangeTrackerLeaveBlocker::isLeaveAllowed()
{
    if (!tracker->hasChanges())
        return true;
    ModalMessageBox::Request question;
    question.icon = QMessageBox::Question;
    question.parent = questionParent;
    question.title = tr("Unsaved changes");
    // Invalid changes cannot be offered for saving, so this question has no Save button.
    if (tracker->hasInvalidChanges()) {
        question.text = tr("There are invalid unsaved changes. Would you like to discard them?");
        question.buttons = QMessageBox::Discard | QMessageBox::Cancel;
    } else {
        question.text = tr("There are unsaved changes. Would you like to save them before continuing?");
        question.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    switch (ModalMessageBox::exec(question)) {
    case QMessageBox::Save:
        // Slots connected directly have finished when the emit returns, so their work is done
        // before leaving is allowed.
        emit saveRequested();
        return true;
    case QMessageBox::Discard:
        emit revertRequested();
        return true;
    // Cancel, like any answer other than Save or Discard, keeps the operator where they are.
    default:
        return false;
    }
}

QObject* ChangeTrackerLeaveBlocker::getLeaveBlockerLifecycleObject()
{
    return this;
}

} // namespace sarvik::client
