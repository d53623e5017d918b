#include "chrome/LoggedInAdminWidget.h"

#include "helpers/uihelper.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Localizer.h"
#include "text/ElidedText.h"

#include "ui_LoggedInAdminWidget.h"

#include <QIcon>

#include <optional>

namespace sarvik::client {

namespace {
// Group names are stored as typed and translated when shown; the built-in
// group's is listed here so that the translation files carry it.
[[maybe_unused]] const char* const builtInGroupName = QT_TRANSLATE_NOOP("OperatorGroups", "[Administrators]");
} // namespace

LoggedInAdminWidget::LoggedInAdminWidget(Qt::Orientation orientation,
                                         std::shared_ptr<core::IAuthContext> authContextArg, QWidget* parent)
    : QWidget(parent), ui(new Ui::LoggedInAdminWidget), authContext(std::move(authContextArg)),
      horizontal(orientation == Qt::Horizontal)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("loggedInAdminWidget"));
    ui->adminPreferencesButton->setAccessibleName(ui->adminPreferencesButton->toolTip());
    ui->logoutButton->setAccessibleName(ui->logoutButton->toolTip());
    ui->operatorIcon->setPixmap(QIcon(QStringLiteral(":/images/chrome/operator.svg")).pixmap(21, 21));
    if (horizontal) {
        int column = 0;
        for (QWidget* widget :
             {static_cast<QWidget*>(ui->operatorIcon), static_cast<QWidget*>(ui->operatorNameLabel),
              static_cast<QWidget*>(ui->operatorGroupLabel), static_cast<QWidget*>(ui->operationsWrapper)})
            ui->mainGrid->addWidget(widget, 0, column++);
        // In a row the name, the group and the buttons would run together.
        ui->mainGrid->setHorizontalSpacing(6);
        // Emptied, it would draw its panel over the icon's cell.
        ui->widgetBg->hide();
        ui->adminPreferencesButton->setText(tr("settings"));
        ui->logoutButton->setText(tr("log out"));
    }
    showName(authContext->getLoggedInAdminFullName());
    ui->operatorGroupLabel->setTextFormat(Qt::PlainText);
    ui->operatorGroupLabel->setText(
        common::Localizer::localize(authContext->getLoggedInAdminGroupName(), QStringLiteral("OperatorGroups")));
    uihelper::setStyleProperty({ui->adminPreferencesButton, ui->logoutButton}, "main-menu",
                               QStringLiteral("operation"));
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
    // The name given wins over the one of the log-in, which the operator
    // may have changed since.
    givenName = name;
    showName(name);
}

void LoggedInAdminWidget::showName(const QString& name)
{
    // An operator without a full name (the first one, say) is shown by the log-in name.
    const QString shown = name.isEmpty() ? authContext->getLoggedInAdminName() : name;
    // In a row the label is as wide as its text: eliding to its width would
    // shrink it at every pass, so only names past a limit are elided there.
    constexpr int widestName = 320;
    const int width = horizontal ? widestName : ui->operatorNameLabel->width() - 20;
    uihelper::setTextElided(ui->operatorNameLabel, width, shown, Qt::ElideRight);
}

void LoggedInAdminWidget::resizeEvent(QResizeEvent* event)
{
    showName(givenName.value_or(authContext->getLoggedInAdminFullName()));
    QWidget::resizeEvent(event);
}

} // namespace sarvik::client
