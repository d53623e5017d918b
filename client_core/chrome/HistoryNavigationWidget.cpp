/*
 * Turns clicks on the back and forward controls into requestNavigation signals, taking the entries
 * from the shared NavigationHistory. The buttons and the "Back to" text are derived afresh from
 * the history when it reports a change and after a step. The widget opens no page itself: the host
 * acts on the signal and reports the page through setCurrentPage.
 */
#include "chrome/HistoryNavigationWidget.h"

#include "chrome/NavigationHistory.h"
#include "helpers/uihelper.h"
#include "ui/MenuRegistry.h"
#include "text/ElidedText.h"

#include "ui_HistoryNavigationWidget.h"

#include <QCoreApplication>
#include <QIcon>

namespace sarvik::client {

namespace {

constexpr int IconSize = 20;

// The name "back" gives back.svg for the normal state and back_disabled.svg for the disabled one.
QIcon arrowIcon(const QString& name)
{
    const QString base = QStringLiteral(":/images/chrome/") + name;
    QIcon icon(base + QStringLiteral(".svg"));
    icon.addFile(base + QStringLiteral("_disabled.svg"), QSize(), QIcon::Disabled);
    return icon;
}

} // namespace

HistoryNavigationWidget::HistoryNavigationWidget(std::shared_ptr<NavigationHistory> historyArg, QWidget* parent)
    : QWidget(parent), ui(new Ui::HistoryNavigationWidget), history(std::move(historyArg))
{
    ui->setupUi(this);
    ui->historyBackButton->setAccessibleName(tr("Back"));
    ui->historyForwardButton->setAccessibleName(tr("Forward"));
    ui->historyBackButton->setIcon(arrowIcon(QStringLiteral("back")));
    ui->historyForwardButton->setIcon(arrowIcon(QStringLiteral("forward")));
    for (QPushButton* button : {ui->historyBackButton, ui->historyForwardButton})
        button->setIconSize(QSize(IconSize, IconSize));
    // The history must not be null: it is used here and in the handlers without a check.
    connect(history.get(), &NavigationHistory::historyChanged, this, &HistoryNavigationWidget::refreshButtons);
    connect(ui->historyForwardButton, &QPushButton::clicked, this, &HistoryNavigationWidget::onForwardClicked);
    connect(ui->historyBackButton, &QPushButton::clicked, this, &HistoryNavigationWidget::onBackClicked);
    connect(ui->backToLabel, &common::ClickableLabel::clicked, this, &HistoryNavigationWidget::onBackClicked);
    connect(ui->backToMenuPointLabel, &common::ClickableLabel::clicked, this, &HistoryNavigationWidget::onBackClicked);
    // Sets the first state, as historyChanged has not yet been received.
    refreshButtons();
}

HistoryNavigationWidget::~HistoryNavigationWidget()
{
    delete ui;
}

void HistoryNavigationWidget::setCurrentPage(const std::shared_ptr<common::IPageBase>& page)
{
    currentPage = page;
}

std::shared_ptr<common::IPageBase> HistoryNavigationWidget::getCurrentPage() const
{
    return currentPage.lock();
}

void HistoryNavigationWidget::onBackClicked()
{
    // The two labels lead here as well and are not disabled with the button, so an empty history
    // has to be caught.
    if (!history->hasLastPage())
        return;
    // The pop may still yield no entry; then nothing is requested, but the buttons are refreshed
    // all the same.
    if (const auto entry = history->popBackNavigation(getCurrentPage()))
        emit requestNavigation(*entry);
    refreshButtons();
}

void HistoryNavigationWidget::onForwardClicked()
{
    if (!history->hasForwardPage())
        return;
    if (const auto entry = history->popForwardNavigation(getCurrentPage()))
        emit requestNavigation(*entry);
    refreshButtons();
}

void HistoryNavigationWidget::refreshButtons()
{
    const auto last = history->getLastPage();
    ui->historyBackButton->setEnabled(last.has_value());
    if (last) {
        ui->backToLabel->setText(tr("Back to"));
        const QString name = core::MenuRegistry::getSubMenuData(last->pageType).name;
        uihelper::setTextElided(ui->backToMenuPointLabel,
                                QCoreApplication::translate("MenuRegistry", name.toUtf8().constData()), Qt::ElideRight);
    } else {
        ui->backToLabel->setText(tr("Back"));
        ui->backToMenuPointLabel->clear();
        // Clearing the text leaves a label's tooltip in place, so it is emptied separately.
        ui->backToMenuPointLabel->setToolTip({});
    }
    ui->historyForwardButton->setEnabled(history->hasForwardPage());
}

} // namespace sarvik::client
