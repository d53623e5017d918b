/*
 * Hosts one panel in its own window and carries it from loading to closing. setPage connects the
 * panel's signals; the window appears once the panel reports that it is initialised. Ok, Cancel
 * and the panel itself all end in the panel's closeMe signal, which closes the window at once or
 * after its last pending task. closeEvent has the final say, as the panel may still refuse. Apart
 * from that, alert changes fade the header between two colours.
 */
#include "ui/PageContainerWidget.h"

#include "helpers/uihelper.h"
#include "session/IAlertsManager.h"
#include "widgets/MenuLogo.h"

#include "ui_PageContainerWidget.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManagerNotifier.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

namespace sarvik::client {

namespace {

const QColor AlarmColor(228, 95, 86);
const QColor QuietColor(107, 76, 157);
constexpr int FadeMs = 500;
constexpr int ClockIntervalMs = 1000;

} // namespace

PageContainerWidget::PageContainerWidget(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<core::IAlertsManager> alertSource, QWidget* parent,
                                         const QString& title)
    : QWidget(parent), TaskManager(std::move(taskService)), ui(std::make_unique<Ui::PageContainerWidget>()),
      alertsManager(std::move(alertSource))
{
    ui->setupUi(this);
    auto* logo = new MenuLogo(QStringLiteral("mainLogo"), this);
    ui->logoFrame->layout()->addWidget(logo);
    ui->pageLabel->setText(title);
    ui->dateTimeLabel->clear();

    const auto* alerts = alertsManager->signalObject();
    connect(alerts, &core::details::IAlertsManagerMeta::alertAdded, this, &PageContainerWidget::onAlertsChanged);
    connect(alerts, &core::details::IAlertsManagerMeta::alertDismissed, this, &PageContainerWidget::onAlertsChanged);
    // Open alarms show at once; otherwise no colour until the first change.
    if (alertsManager->alertCount() > 0)
        setHeaderColor(AlarmColor);

    // Made idle; setDateLabelEnabled starts it.
    clock = new QTimer(this);
    setWindowTitle(title);
}

PageContainerWidget::~PageContainerWidget() = default;

void PageContainerWidget::setPage(common::IDockableWidgetBase* page)
{
    Q_ASSERT(page && page->widget());
    // hosted is a plain pointer, used after page() has confirmed that hostedWidget still exists.
    hosted = page;
    hostedWidget = page->widget();
    // The window becomes the widget's parent now, but the layout takes it in onPageInitialized.
    hostedWidget->setParent(this);
    page->setContainer(this);

    if (!page->needContainerHeader())
        ui->floatingWindowHeader->hide();
    if (page->needContainerButtonbox()) {
        // Emitting the panel's own signal sends Cancel down the same path as a panel closing
        // itself. this->page() is spelled out because the parameter hides the method.
        connect(ui->buttonBox, &QDialogButtonBox::rejected, this, [this] {
            if (this->page())
                emit hosted->signalObject()->closeMe();
        });
        connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &PageContainerWidget::onOkClicked);
        uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Ok), "highlight", QStringLiteral("default"),
                                   true);
    } else {
        ui->buttonBoxFrame->hide();
    }
    auto* signalObject = page->signalObject();
    connect(signalObject, &common::details::IDockableWidgetBaseMeta::closeMe, this,
            &PageContainerWidget::closeWhenIdle);
    connect(signalObject, &common::details::IDockableWidgetBaseMeta::initializationFinished, this,
            &PageContainerWidget::onPageInitialized);
}

common::IDockableWidgetBase* PageContainerWidget::page() const
{
    return hostedWidget ? hosted : nullptr;
}

void PageContainerWidget::setPageTitle(const QString& title)
{
    ui->pageLabel->setText(title);
}

void PageContainerWidget::setDateLabelEnabled()
{
    showDateTime();
    // A repeated call adds no second connection; it only restarts the interval.
    connect(clock, &QTimer::timeout, this, &PageContainerWidget::showDateTime, Qt::UniqueConnection);
    clock->start(ClockIntervalMs);
}

void PageContainerWidget::setContainerToContent()
{
    if (auto* current = page())
        current->setContainer(this);
}

QColor PageContainerWidget::headerColor() const
{
    return color;
}

void PageContainerWidget::setHeaderColor(const QColor& value)
{
    // Kept on every animation step, so a new fade starts from the colour on screen. AlarmColor
    // gives rgb(228, 95, 86).
    color = value;
    ui->logoFrame->setStyleSheet(
        QStringLiteral("#LogoOuterWrapper {")
        + QStringLiteral("background-color: rgb(%1, %2, %3);").arg(value.red()).arg(value.green()).arg(value.blue())
        + QStringLiteral("}"));
}

void PageContainerWidget::onAlertsChanged()
{
    const QColor target = alertsManager->alertCount() > 0 ? AlarmColor : QuietColor;
    // A second alarm while the header is already red needs no fade.
    if (target == color)
        return;
    // A fade still running would fight the new one.
    for (auto* running : findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        running->stop();
    // Drives the headerColor property, so every step goes through setHeaderColor.
    auto* fade = new QPropertyAnimation(this, "headerColor", this);
    fade->setDuration(FadeMs);
    fade->setStartValue(color);
    fade->setEndValue(target);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageContainerWidget::onOkClicked()
{
    if (!page())
        return;
    // Blocks a second Ok or Cancel during the save. The first callback asks to close, the second
    // gives the buttons back.
    ui->buttonBox->setEnabled(false);
    // The save may outlast the window, so the callbacks check this pointer instead of capturing
    // this.
    const QPointer<PageContainerWidget> self(this);
    hosted->save(
        [self](std::shared_ptr<qorb::common::AsyncTask>) {
            if (self && self->page())
                emit self->hosted->signalObject()->closeMe();
        },
        [self](std::shared_ptr<qorb::common::AsyncTask>) {
            if (self)
                self->ui->buttonBox->setEnabled(true);
        });
}

void PageContainerWidget::closeWhenIdle()
{
    if (!hasPendingManagedTask()) {
        close();
        return;
    }
    // Several closeMe signals during one task leave a single connection.
    connect(tasksUpdated(), &qorb::common::TaskManagerNotifier::tasksUpdated, this, &PageContainerWidget::closeIfIdle,
            Qt::UniqueConnection);
}

void PageContainerWidget::closeIfIdle()
{
    if (hasPendingManagedTask())
        return;
    // Disconnected before closing: if the panel refuses in closeEvent, later task updates do not
    // try again until a new closeMe.
    disconnect(tasksUpdated(), &qorb::common::TaskManagerNotifier::tasksUpdated, this,
               &PageContainerWidget::closeIfIdle);
    close();
}

void PageContainerWidget::showDateTime()
{
    ui->dateTimeLabel->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
}

void PageContainerWidget::onPageInitialized()
{
    if (!page())
        return;
    ui->bgFrame->layout()->addWidget(hostedWidget);
    const QString title = hosted->getContainerTitle();
    // A null title keeps the present label, while an empty but non-null one clears it.
    if (!title.isNull())
        ui->pageLabel->setText(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    show();
}

void PageContainerWidget::closeEvent(QCloseEvent* event)
{
    // No message: the window closes by itself after closeMe once idle.
    if (hasPendingManagedTask()) {
        event->ignore();
        return;
    }
    // With the panel gone there is nobody to ask.
    if (!page()) {
        event->accept();
        return;
    }
    // Reached only with no task pending; a refusal leaves the window open.
    if (!hosted->canClose()) {
        event->ignore();
        return;
    }
    hostedWidget->close();
    event->accept();
}

void PageContainerWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

void PageContainerWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

} // namespace sarvik::client
