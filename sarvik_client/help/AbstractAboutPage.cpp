#include "help/AbstractAboutPage.h"

#include "ui_AbstractAboutPage.h"

#include "helpers/uihelper.h"

#include "sarvik/common/AppConfig.h"

#ifndef PORVANE_BUILD_VERSION
#error "PORVANE_BUILD_VERSION comes from the build"
#endif
#ifndef PORVANE_SOURCE_REVISION
#error "PORVANE_SOURCE_REVISION comes from the build"
#endif

namespace sarvik::client {

AbstractAboutPage::AbstractAboutPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::AboutPage),
      shownVersion(common::AppConfig::VersionNumber)
{
}

AbstractAboutPage::~AbstractAboutPage()
{
    delete ui;
}

QString AbstractAboutPage::buildNumber()
{
    return QStringLiteral(PORVANE_BUILD_VERSION "#" PORVANE_SOURCE_REVISION);
}

db::SavedPage AbstractAboutPage::serializeImpl()
{
    return db::SavedPage();
}

void AbstractAboutPage::setVersion(const QString& version)
{
    shownVersion = version;
    if (isInitialized())
        ui->currentLabel->setText(shownVersion);
}

void AbstractAboutPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    // Built once the load has ended, on a page that may already be shown,
    // which leaves a new child hidden.
    ui->bgFrame->show();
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
