#include "monitor/DashboardNotificationWidget.h"

#include "ui_DashboardNotificationWidget.h"

#include "text/ModalMessageBox.h"
#include "session/IMainWindow.h"

#include "sarvik/common/Localizer.h"

#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>

namespace sarvik::client {

namespace {

// The box the texts are measured in, as the style sheets lay them out.
constexpr int TextWidth = 291;
constexpr int TextHeight = 1000;

int textHeight(QFont font, const QString& text, bool bold)
{
    font.setFamily(QStringLiteral("Montserrat"));
    font.setPixelSize(12);
    if (bold)
        font.setWeight(75);
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, TextWidth, TextHeight), Qt::TextWordWrap | Qt::TextExpandTabs, text)
        .height();
}

} // namespace

DashboardNotificationWidget::DashboardNotificationWidget(std::shared_ptr<core::IMainWindow> mainWindow,
                                                         const DashboardShortcut& shortcut, bool deletable,
                                                         QWidget* parent)
    : QWidget(parent), mainWindow(std::move(mainWindow)), _shortcut(shortcut), ui(new Ui::DashboardNotificationWidget)
{
    Q_ASSERT(this->mainWindow);
    ui->setupUi(this);
    ui->title->setText(common::Localizer::localize(_shortcut.name(), QStringLiteral("FilterBoxBase"), {}));
    ui->description->setText(common::Localizer::localize(_shortcut.description(), QStringLiteral("FilterBoxBase"), {}));
    // The list shows the row in its item; a screen reader reads the item.
    setAccessibleName(ui->title->text());
    setAccessibleDescription(ui->description->text());
    ui->title->setProperty("dashboard-label-type", QStringLiteral("notification-title"));
    ui->description->setProperty("dashboard-label-type", QStringLiteral("notification-description"));
    ui->jumpButton->setProperty("dashboard-jump-button", QStringLiteral("true"));
    ui->deleteButton->setProperty("dashboard-delete-button", QStringLiteral("true"));
    connect(ui->jumpButton, &QPushButton::clicked, this, &DashboardNotificationWidget::onJumpClicked);
    connect(ui->deleteButton, &QPushButton::clicked, this, &DashboardNotificationWidget::confirmDelete);
    ui->deleteButton->setVisible(deletable);
    ui->deleteButton->setCursor(Qt::ArrowCursor);
    setCursor(Qt::PointingHandCursor);
    const int height = fittingHeight(deletable);
    setMinimumHeight(height);
    setMaximumHeight(height);
}

DashboardNotificationWidget::~DashboardNotificationWidget()
{
    delete ui;
}

void DashboardNotificationWidget::onJumpClicked()
{
    mainWindow->openPageShortcut(_shortcut.shortcut());
}

void DashboardNotificationWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        onJumpClicked();
}

void DashboardNotificationWidget::confirmDelete()
{
    if (ModalMessageBox::exec({QMessageBox::Question, this, tr("Remove shortcut"),
                               tr("Are you sure you want to remove this shortcut?"), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::NoButton})
        == QMessageBox::Yes)
        emit deleteClicked();
}

int DashboardNotificationWidget::fittingHeight(bool deletable) const
{
    const int height = textHeight(ui->title->font(), _shortcut.name(), true)
        + textHeight(ui->description->font(), _shortcut.description(), false) + 24;
    return std::max(height, deletable ? 64 : 36);
}

} // namespace sarvik::client
