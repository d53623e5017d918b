/*
 * Shows a pulsing banner for the manager's first alert, with a count of the others, and hides when
 * there is none. Each alertsChanged signal runs updateAlerts, which sets visibility, texts and
 * position; the show and hide events in turn start and stop the color animation. A click opens a
 * popup with the alert cards, and the buttons dismiss the first alert or switch to the event list
 * and dismiss them all.
 */
#include "monitoring/AlertWidget.h"
#include "ui_AlertWidget.h"

#include "monitoring/AlertCardsView.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "widgets/PopupWidget.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/SavedPage.h"

#include <QCoreApplication>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace sarvik::client {

AlertWidget::AlertWidget(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                         core::IMainWindow* mainWindow, QWidget* parent)
    : QWidget(parent), ui(new Ui::AlertWidget), alertsManager(std::move(alertsManager)),
      menuServices(std::move(menuServices)), mainWindow(mainWindow)
{
    Q_ASSERT(this->alertsManager);
    ui->setupUi(this);
    setMouseTracking(true);
    emit sigShowWidget();
    keepAtTopRight();
    hide();
    // Drives the property by name, so setBackgroundColor runs for each animation step.
    animation = new QPropertyAnimation(this, "backgroundColor", this);
    animation->setDuration(2000);
    // One round takes 2000 ms and is darkest at 1000 ms; equal first and last colors let the
    // endless loop restart without a jump.
    animation->setKeyValueAt(0, QColor(QStringLiteral("#e45f56")));
    animation->setKeyValueAt(0.5, QColor(QStringLiteral("#c92d2d")));
    animation->setKeyValueAt(1, QColor(QStringLiteral("#e45f56")));
    animation->setLoopCount(-1);
    connect(this->alertsManager->signalObject(), &core::details::IAlertsManagerMeta::alertsChanged, this,
            &AlertWidget::updateAlerts);
    // Picks up alerts that were open before the connection. It comes last because showing the
    // widget starts the animation.
    updateAlerts();
}

AlertWidget::~AlertWidget()
{
    delete ui;
}

void AlertWidget::keepAtTopRight()
{
    if (mainWindow)
        onMainWindowResized(mainWindow->widget()->geometry());
}

void AlertWidget::onMainWindowResized(QRect geometry)
{
    // Puts the right edges together: a window 1200 wide and a widget 300 wide give x = 900.
    move(geometry.width() - width(), 0);
}

void AlertWidget::setBackgroundColor(const QColor& background)
{
    color = background;
    // In a style sheet selector Qt writes the :: of a namespaced class as --, so this must follow
    // any change of the class or namespace name.
    ui->alarmWidgetWrapper->setStyleSheet(
        QStringLiteral("sarvik--client--AlertWidget QFrame {    padding: 0px;    margin: 0px;    background-color: "
                       "rgb(%1, %2, %3);}")
            .arg(background.red())
            .arg(background.green())
            .arg(background.blue()));
}

QColor AlertWidget::backgroundColor() const
{
    return color;
}

void AlertWidget::setTitle(const QString& text)
{
    const QFontMetrics metrics(ui->title->font());
    // Upper case is applied before measuring, since it changes the text width; the title is cut 9
    // pixels short of the label.
    ui->title->setText(metrics.elidedText(text.toUpper(), Qt::ElideRight, ui->title->width() - 9));
}

void AlertWidget::setFullSize(bool full)
{
    ui->title->setVisible(full);
    ui->detailsArrow->setVisible(full);
}

void AlertWidget::safeDelete()
{
    pendingDelete = true;
}

void AlertWidget::updateAlerts()
{
    const auto first = alertsManager->getFirstAlert();
    if (!first) {
        hide();
        return;
    }
    show();
    const int count = alertsManager->alertCount();
    // The first alert is already in the title, so 4 alerts show (+3) and a single one shows
    // nothing.
    const QString extra = count < 2 ? QString() : QStringLiteral(" (+%1)").arg(count - 1);
    setTitle(QCoreApplication::translate("Alerts", first->description.toUtf8().constData()));
    ui->additionalNumber->setText(extra);
    keepAtTopRight();
}

void AlertWidget::mousePressEvent(QMouseEvent*)
{
    auto* popup = new PopupWidget(ui->detailsArrow, 460, 600, true);
    auto* layout = new QVBoxLayout(popup);
    // No row limit and one column give a single list of any length; the popup closes when its last
    // card is gone.
    auto* cards = new AlertCardsView(alertsManager, menuServices, nullptr, this, 0, 1);
    layout->addWidget(cards);
    connect(cards, &AlertCardsView::allCardsDismissed, popup, &PopupWidget::close);
    popup->show();
}

void AlertWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (animation && animation->state() != QAbstractAnimation::Running)
        animation->start();
}

void AlertWidget::hideEvent(QHideEvent* event)
{
    // Stopping here keeps the style sheet from being rewritten while nothing is visible.
    if (animation)
        animation->stop();
    QWidget::hideEvent(event);
}

void AlertWidget::on_btnDismiss_clicked()
{
    // The list may already be empty by the time of the click; the dismiss signal is sent in either
    // case.
    if (const auto first = alertsManager->getFirstAlert())
        alertsManager->dismissAlert(first->eventId);
    emit dismiss();
}

void AlertWidget::on_btnEvents_clicked()
{
    const QVariantMap arguments{{QStringLiteral("isAlert"), true}};
    // The page change needs a main window, but the alerts are dismissed with or without one.
    if (mainWindow)
        mainWindow->changePage(typeid(common::IEventListPage), arguments, std::nullopt, true, std::nullopt);
    alertsManager->dismissAllAlerts();
}

} // namespace sarvik::client
