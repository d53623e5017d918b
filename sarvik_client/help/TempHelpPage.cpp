/*
 * Shows a static page whose actions all start from the user: one button opens the bundled manual
 * and links in the info text go to the desktop. The only content decided at run time is the
 * plug-in section, which the registered hooks fill while the widgets are being set up.
 */
#include "help/TempHelpPage.h"

#include "ui_TempHelpPage.h"

#include "text/AsyncMessageBox.h"
#include "helpers/OpenManualHelper.h"
#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Localizer.h"

#include <QDesktopServices>
#include <QUrl>

namespace sarvik::client {

namespace {

const QString productName = QStringLiteral("Porvane");

} // namespace

TempHelpPage::TempHelpPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::TempHelpPage)
{
}

TempHelpPage::~TempHelpPage()
{
    delete ui;
}

PageBase::TaskPtr TempHelpPage::loadData()
{
    // The caller gets a real task to wait for, although there is no data to fetch.
    return getTaskService()->createNoOpTask();
}

db::SavedPage TempHelpPage::serializeImpl()
{
    return db::SavedPage();
}

void TempHelpPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->titleLabel, ui->pluginInfoHeader}, "dialog-header", QStringLiteral("h1"));
    connect(ui->manualButton, &QPushButton::clicked, this, &TempHelpPage::openManual);
    connect(ui->infoLabel, &QLabel::linkActivated, this, &TempHelpPage::openLink);
    ui->titleLabel->setText(tr("%1 manual").arg(productName));
    ui->manualButton->setText(tr("Open %1 manual").arg(productName));
    hookRegistry->runManualHooks(ui->pluginManualHolder);
    // Can only be judged after the hooks have run: if none of them added a widget to the holder's
    // layout, the section is hidden together with its header.
    ui->pluginManualWrapper->setVisible(ui->pluginManualHolderLayout->count() > 0);
}

QHBoxLayout* TempHelpPage::getToolbarLayout()
{
    return nullptr;
}

void TempHelpPage::openManual()
{
    // Stored before the main window refreshes, so that the refresh can already see the new state.
    adminPreferenceCache->setManualShown(true);
    if (mainWindow)
        mainWindow->refreshHelpState();
    const QString language = common::Localizer::getLanguageKeyForLocale(common::Localizer::getCurrentLocale());
    // The language key selects the resource: a key of "de" gives ":/help/Manual_de.pdf".
    if (!core::OpenManualHelper::openManual(QStringLiteral(":/help/Manual_%1.pdf").arg(language)))
        AsyncMessageBox::warning(this, tr("Manual"),
                                 tr("The manual could not be opened. Make sure that a PDF viewer is installed."));
}

void TempHelpPage::openLink(const QString& link)
{
    // Tolerant parsing accepts links with small encoding mistakes, such as an unescaped space.
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace sarvik::client
