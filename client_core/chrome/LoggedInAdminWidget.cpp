#include "chrome/LoggedInAdminWidget.h"

#include "helpers/uihelper.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Localizer.h"

#include "ui_LoggedInAdminWidget.h"

namespace sarvik::client {

LoggedInAdminWidget::LoggedInAdminWidget(Qt::Orientation orientation,
                                         std::shared_ptr<core::IAuthContext> authContextArg, QWidget* parent)
    : QWidget(parent), ui(new Ui::LoggedInAdminWidget), authContext(std::move(authContextArg))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("loggedInAdminWidget"));
    ui->adminPreferencesButton->setAccessibleName(ui->adminPreferencesButton->toolTip());
    ui->logoutButton->setAccessibleName(ui->logoutButton->toolTip());
    if (orientation == Qt::Horizontal) {
        int column = 0;
        for (QWidget* widget : {static_cast<QWidget*>(ui->operatorIcon), static_cast<QWidget*>(ui->operatorNameLabel),
                                static_cast<QWidget*>(ui->operatorGroupLabel),
                                static_cast<QWidget*>(ui->operationsWrapper)})
            ui->mainGrid->addWidget(widget, 0, column++);
        ui->adminPreferencesButton->setText(tr("settings"));
        ui->logoutButton->setText(tr("log out"));
    }
    setAdminDisplayname(authContext->getLoggedInAdminFullName());
    ui->operatorGroupLabel->setTextFormat(Qt::PlainText);
    ui->operatorGroupLabel->setText(
        common::Localizer::localize(authContext->getLoggedInAdminGroupName(), QStringLiteral("OperatorGroups")));
    uihelper::setStyleProperty({ui->adminPreferencesButton, ui->logoutButton}, "main-menu", QStringLiteral("operation"));
    uihelper::setStyleProperty(ui->logoutButton, "operation", QStringLiteral("logout"), true);
    uihelper::setStyleProperty(ui->adminPreferencesButton, "operation", QStringLiteral("change-admin-prefs"), true);
    connect(ui->logoutButton, &QPushButton::clicked, this, &LoggedInAdminWidget::logoutRequested);
    connect(ui->adminPreferencesButton, &QPushButton::clicked, this, &LoggedInAdminWidget::adminPreferencesRequested);
}

LoggedInAdminWidget::~LoggedInAdminWidget()
{
    delete ui;
}

void LoggedInAdminWidget::setAdminDisplayname(const QString& name)
{
    uihelper::setTextElided(ui->operatorNameLabel, ui->operatorNameLabel->width() - 20, name, Qt::ElideRight);
}

void LoggedInAdminWidget::resizeEvent(QResizeEvent* event)
{
    setAdminDisplayname(authContext->getLoggedInAdminFullName());
    QWidget::resizeEvent(event);
}

} // namespace sarvik::client
