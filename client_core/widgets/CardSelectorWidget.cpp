// Placeholder bodies so that the dialogs build while the widget is written;
// the real widget replaces this file.
#include "widgets/CardSelectorWidget.h"

#include "injection/InjectorHelper.h"

#include "qorb/common/AsyncTaskService.h"

#include <QKeyEvent>

namespace sarvik::client {

CardSelectorWidget::CardSelectorWidget(
    std::shared_ptr<EntityManager>, std::shared_ptr<EntityManager>,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentTaskManager, QWidget* parent, bool, bool,
    bool)
    : QWidget(parent),
      TaskManager(InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>(), parentTaskManager),
      CallbackHolder(true)
{
}

CardSelectorWidget::~CardSelectorWidget() = default;

void CardSelectorWidget::doManualAdd() {}
bool CardSelectorWidget::savePressedInParentDialog(db::CardTypeFunction) const
{
    return true;
}
void CardSelectorWidget::setActionTitle(const QString&) {}
void CardSelectorWidget::setContinousReading(bool) {}
bool CardSelectorWidget::getContinousReading() const
{
    return false;
}
void CardSelectorWidget::handleMessageBoxIsActive(bool) {}
void CardSelectorWidget::onManualAddButtonClicked() {}
void CardSelectorWidget::onUndoLastReadButtonClicked() {}
void CardSelectorWidget::onSelectedReaderChanged(int) {}
void CardSelectorWidget::onReadButtonClicked(bool) {}
void CardSelectorWidget::onSelectedCardFormatChanged(int) {}
void CardSelectorWidget::initUi() {}
void CardSelectorWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}
void CardSelectorWidget::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
}

} // namespace sarvik::client
