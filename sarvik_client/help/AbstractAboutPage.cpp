/*
 * Builds the widgets that about pages share and fills in the version and revision. The version is
 * held in shownVersion from construction on, so it can be replaced before or after initUi creates
 * the label that shows it.
 */
#include "help/AbstractAboutPage.h"

#include "ui_AbstractAboutPage.h"

#include "helpers/uihelper.h"

#include "sarvik/common/AppConfig.h"

#ifndef PORVANE_SOURCE_REVISION
#error "PORVANE_SOURCE_REVISION comes from the build"
#endif

namespace sarvik::client {

namespace {

// "<version>#<revision>" of the sources the program was built from.
QString buildNumber()
{
    return common::AppConfig::VersionNumber + QLatin1Char('#') + QStringLiteral(PORVANE_SOURCE_REVISION);
}

} // namespace

AbstractAboutPage::AbstractAboutPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::AboutPage),
      shownVersion(common::AppConfig::VersionNumber)
{
}

AbstractAboutPage::~AbstractAboutPage()
{
    // Frees only the structure of pointers made in the constructor; the widgets are children of
    // the page and go with it.
    delete ui;
}

db::SavedPage AbstractAboutPage::serializeImpl()
{
    return db::SavedPage();
}

void AbstractAboutPage::setVersion(const QString& version)
{
    shownVersion = version;
    // Before initialisation there is no label to write to; the stored version is then shown by
    // initUi.
    if (isInitialized())
        ui->currentLabel->setText(shownVersion);
}

void AbstractAboutPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->titleLabel, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->usinLatestLabel, "dialog-header", QStringLiteral("h2"), true);
    ui->currentLabel->setText(shownVersion);
    ui->buildLabel->setText(tr("revision: ") + buildNumber());
}

QHBoxLayout* AbstractAboutPage::getToolbarLayout()
{
    return nullptr;
}

} // namespace sarvik::client
