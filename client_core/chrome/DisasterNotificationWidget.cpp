/*
 * Shows or hides the two banner lines as the notifier reports changes, and turns mouse releases on
 * them into signals. Both lines start hidden. The disaster line is rebuilt from the notifier's
 * current names after a change and after a resize, since its text is elided to the label's width.
 */
#include "chrome/DisasterNotificationWidget.h"

#include "helpers/GenericEventFilter.h"
#include "helpers/uihelper.h"
#include "widgets/DisasterNotifier.h"
#include "text/ElidedText.h"

#include "ui_DisasterNotificationWidget.h"

#include <QEvent>
#include <QTimer>

namespace sarvik::client {

DisasterNotificationWidget::DisasterNotificationWidget(DisasterNotifier::Services services, QWidget* parent)
    : QWidget(parent), ui(new Ui::DisasterNotificationWidget)
{
    ui->setupUi(this);
    ui->evacuationWrapper->hide();
    ui->disasterWrapper->hide();
    emitOnClick(ui->evacuationWrapper, &DisasterNotificationWidget::evacuationClicked);
    emitOnClick(ui->disasterWrapper, &DisasterNotificationWidget::disasterClicked);
    // Made last: it reports the state it fetches at once.
    notifier = new DisasterNotifier(std::move(services), this);
    connect(notifier, &DisasterNotifier::evacuationsChanged, this, &DisasterNotificationWidget::evacuationsChanged);
    connect(notifier, &DisasterNotifier::disastersChanged, this, &DisasterNotificationWidget::disastersChanged);
}

DisasterNotificationWidget::~DisasterNotificationWidget()
{
    delete ui;
}

void DisasterNotificationWidget::emitOnClick(QWidget* frame, void (DisasterNotificationWidget::*signal)())
{
    // The release is consumed, whichever mouse button it came from; other events go on to the
    // frame.
    frame->installEventFilter(new GenericEventFilter(
        [this, signal](QObject*, QEvent* event) {
            if (event->type() != QEvent::MouseButtonRelease)
                return false;
            emit(this->*signal)();
            return true;
        },
        frame));
}

void DisasterNotificationWidget::evacuationsChanged()
{
    ui->evacuationWrapper->setVisible(notifier->getHasEvacuations() && notifier->canHandleEvacuations());
}

void DisasterNotificationWidget::disastersChanged()
{
    QTimer::singleShot(0, this, &DisasterNotificationWidget::updateDisasterLine);
}

void DisasterNotificationWidget::resizeEvent(QResizeEvent* event)
{
    // Deferred until control is back in the event loop, when the resize has been handled and the
    // label can have its new width.
    QTimer::singleShot(0, this, &DisasterNotificationWidget::updateDisasterLine);
    QWidget::resizeEvent(event);
}

void DisasterNotificationWidget::updateDisasterLine()
{
    const QStringList names = notifier->getDisasterNames();
    // Shown first, so that the text is elided to the width the line gets.
    ui->disasterWrapper->setVisible(!names.isEmpty());
    // Lays the line out now rather than at a later event, so the eliding below sees the current
    // width.
    layout()->activate();
    QString text = tr("Disaster");
    if (names.size() == 1)
        text = tr("Disaster: %1").arg(names.first());
    else if (names.size() > 1)
        text = tr("%1 disasters active").arg(names.size());
    uihelper::setTextElided(ui->disasterLabel, text, Qt::ElideRight);
    // Three names give "3 disasters active" as text, so the tooltip is where they can be read.
    if (names.size() > 1)
        ui->disasterLabel->setToolTip(uihelper::plainToolTip(names.join(QStringLiteral(", "))));
}

} // namespace sarvik::client
