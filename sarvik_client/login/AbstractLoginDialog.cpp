#include "login/AbstractLoginDialog.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "login/FileDownloader.h"
#include "session/ClientPluginLoader.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/PluginBase.h"
#include "sarvik/common/ServiceTags.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>

namespace sarvik::client {

namespace {
Q_LOGGING_CATEGORY(loginLog, "sarvik.client.login")

constexpr int LoginPage = 0;
constexpr int SelectorPage = 1;

common::DatabaseNode emptyDatabase()
{
    common::DatabaseNode node;
    node.type_ = common::DatabaseType::Empty;
    node.connectionMode_ = common::ConnectionMode::None;
    return node;
}
} // namespace

AbstractLoginDialog::AbstractLoginDialog(QLocale::Language* currentLanguage,
                                         std::function<void(QLocale::Language)> languageSetter)
    : QDialog(nullptr, Qt::WindowFlags()),
      qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>(
          InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()),
      currentLanguage(currentLanguage),
      languageSetter(std::move(languageSetter)),
      authenticationService(InjectorHelper::getInstance()
                                ->get<common::IAuthenticationService, common::svctag::ServiceProxy>()),
      asyncTaskService(InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()),
      pluginLoader(InjectorHelper::getInstance()->get<core::ClientPluginLoader>()),
      currentDatabase(emptyDatabase()),
      fileDownloader(std::make_shared<common::FileDownloader>(asyncTaskService, QString(),
                                                              QCoreApplication::instance()->thread()))
{
    loadRecentDatabases();
}

AbstractLoginDialog::~AbstractLoginDialog() = default;

void AbstractLoginDialog::initConnectionWizard() {}

int AbstractLoginDialog::exec()
{
    return QDialog::exec();
}

void AbstractLoginDialog::allowClose()
{
    closeAllowed = true;
}

void AbstractLoginDialog::enableChangeButton(bool enabled)
{
    getChangeButton()->setEnabled(enabled);
}

void AbstractLoginDialog::forgetLoggedInPassword()
{
    loggedInPassword.clear();
}

QString AbstractLoginDialog::connectionErrorText(bool success, const ErrorPair& error) const
{
    if (success)
        return {};
    if (!error)
        return tr("Unknown error occurred during the connection.");
    switch (error->first) {
    case 1:
        return tr("Invalid username or password.");
    case 2:
        return tr("Brute-force protection active. Please try again later.");
    case 1400:
    case -3:
        return tr("This client is incompatible with the server.");
    case 1500:
        return tr("The server supplied an invalid SSL certificate.");
    case 1600:
        return tr("No operator exists with given LDAP identifier.");
    case -2:
        return tr("Cannot connect to auth server.");
    case -4:
        return tr("Plugin required to connect: ") + error->second;
    case -5:
        return tr("Server missing required plugin: ") + error->second;
    case -6:
        return tr("No authentication token received.");
    default:
        return tr("Unknown error occurred during the connection.");
    }
}

void AbstractLoginDialog::loadRecentDatabases()
{
    recentDatabases = common::DatabaseHelper::getRecentDatabaseConnections();
}

void AbstractLoginDialog::reloadRecentDatabases() {}

void AbstractLoginDialog::updateConnectionNameLabel() {}

void AbstractLoginDialog::testConnection(std::function<void()> onSuccess)
{
    Q_UNUSED(onSuccess)
}

void AbstractLoginDialog::switchToLoginScreen()
{
    getMainStackedWidget()->setCurrentIndex(LoginPage);
    getUsernameEdit()->setText(QString());
    getPasswordEdit()->setText(QString());
    getUsernameEdit()->setFocus(Qt::OtherFocusReason);
    loadLoginProviders();
}

void AbstractLoginDialog::switchToDatabaseSelector()
{
    getMainStackedWidget()->setCurrentIndex(SelectorPage);
}

bool AbstractLoginDialog::handleAutoLogin(AutoLoginParams params)
{
    Q_UNUSED(params)
    return true;
}

void AbstractLoginDialog::doLogin(QString username, QString password)
{
    Q_UNUSED(username)
    Q_UNUSED(password)
}

void AbstractLoginDialog::doOIDCLogin() {}

void AbstractLoginDialog::doExternalLogin(common::CallerContext context)
{
    Q_UNUSED(context)
}

void AbstractLoginDialog::onLoginResponse(common::LoginResponse response)
{
    Q_UNUSED(response)
}

void AbstractLoginDialog::loadLoginProviders() {}

void AbstractLoginDialog::on_btnLogIn_clicked()
{
    doLogin(getUsernameEdit()->text(), getPasswordEdit()->text());
}

void AbstractLoginDialog::onChangeDatabaseButtonClicked()
{
    switchToDatabaseSelector();
}

void AbstractLoginDialog::onBackButtonPressed() {}

void AbstractLoginDialog::recentListSelectionHandler() {}

void AbstractLoginDialog::deleteItem(common::DatabaseNode item)
{
    Q_UNUSED(item)
}

void AbstractLoginDialog::showInShell(QString path)
{
    Q_UNUSED(path)
}

void AbstractLoginDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (closeAllowed) {
            closeAllowed = false;
            return;
        }
        emit closeRequested();
        event->ignore();
        return;
    }
    if (getMainStackedWidget()->currentIndex() != LoginPage) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        onReturnKeyPressed();
}

void AbstractLoginDialog::closeEvent(QCloseEvent* event)
{
    if (closeAllowed) {
        closeAllowed = false;
        event->accept();
        return;
    }
    emit closeRequested();
    event->ignore();
}

void AbstractLoginDialog::runManagedTask(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    task->runManaged(this);
}

void AbstractLoginDialog::refuse(const QString& text, int code, const QString& detail)
{
    getErrorLabel()->setText(text);
    loggedInName.clear();
    loggedInPassword.clear();
    loginResponse = common::LoginResponse();
    connectionOk = false;
    connectionError = qMakePair(code, detail);
}

} // namespace sarvik::client
