#pragma once

#include "login/AutoLoginParams.h"
#include "session/ILoginDialog.h"
#include "validation/ValidatedBase.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/LoginResponse.h"

#include <QAbstractOAuth>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QUrl;

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::common {
class FileDownloader;
class IAuthenticationService;
} // namespace sarvik::common

namespace sarvik::client::core {
class ClientPluginLoader;
class IFileDialogHandler;
} // namespace sarvik::client::core

// Lets qobject_cast find the dialog's service interface.
Q_DECLARE_INTERFACE(sarvik::client::core::ILoginDialog, "core::ILoginDialog")

namespace sarvik::client {

class DatabasePostgreSQLStage;
class DatabaseSQLiteStage;
class DatabaseTypeStage;
class WizardDialogBase;

// The logic of the window in which the operator chooses a database connection
// and logs in. Page 0 of the main stacked widget is the log-in page, page 1 the
// connection selector. The application drives it from its lifecycle; the
// dialog answers through its four signals. The concrete window supplies the
// widgets.
class AbstractLoginDialog : public QDialog,
                            public ValidatedBase,
                            public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>,
                            public core::ILoginDialog
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::core::ILoginDialog)

public:
    using ErrorPair = std::optional<QPair<int, QString>>;

    // What the window works with; the application hands it over.
    struct Services
    {
        std::shared_ptr<common::IAuthenticationService> authenticationService;
        std::shared_ptr<qorb::common::AsyncTaskService> taskService;
        std::shared_ptr<core::ClientPluginLoader> pluginLoader;
        // Browses for an SQLite file in the connection wizard.
        std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    };

    AbstractLoginDialog(Services services, QLocale::Language* currentLanguage,
                        std::function<void(QLocale::Language)> languageSetter);
    ~AbstractLoginDialog() override;

    virtual void initConnectionWizard();
    virtual void changeLanguage(QLocale::Language language) = 0;

    virtual QBoxLayout* getConnectionDetailsLayout() = 0;
    virtual QStackedWidget* getMainStackedWidget() = 0;
    virtual QStackedWidget* getConnectionStackedWidget() = 0;
    virtual QListWidget* getRecentDatabasesList() = 0;
    virtual QLabel* getErrorLabel() = 0;
    virtual QLabel* getConnectionTestResultLabel() = 0;
    virtual QLabel* getConnectionOkLabel() = 0;
    virtual QLabel* getConnectionNameLabel() = 0;
    virtual QLineEdit* getUsernameEdit() = 0;
    virtual QLineEdit* getPasswordEdit() = 0;
    virtual QLineEdit* getPgHostEdit() = 0;
    virtual QLineEdit* getPgDatabaseEdit() = 0;
    virtual QLineEdit* getPgUsernameEdit() = 0;
    virtual QLineEdit* getPgPasswordEdit() = 0;
    virtual QRadioButton* getPgsqlRadioButton() = 0;
    virtual QRadioButton* getSqliteRadioButton() = 0;
    // "changeButton": disabled by the application while the backend starts.
    virtual QPushButton* getChangeButton() = 0;
    // "btnForgotPass": offered once a password log-in was refused.
    virtual QPushButton* getForgotPasswordButton() = 0;

    virtual void setPasswordLoginEnabled(bool enabled) = 0;
    virtual void setOIDCLoginEnabled(bool enabled) = 0;

    int exec() override;

    // The next close event or Escape closes the window instead of asking.
    void allowClose();
    void allowNextClose() { allowClose(); }
    void enableChangeButton(bool enabled);

    // The last accepted log-in.
    const common::LoginResponse& getLoginResponse() const { return loginResponse; }
    const QString& getLoggedInName() const { return loggedInName; }
    const QString& getLoggedInPassword() const { return loggedInPassword; }
    // Drops the password typed at log-in once the application no longer needs
    // it (after a required password change, or when none was required).
    void forgetLoggedInPassword();

    bool isConnectionOk() const { return connectionOk; }
    const ErrorPair& getConnectionError() const { return connectionError; }
    const common::DatabaseNode& getCurrentDatabase() const { return currentDatabase; }
    const QList<common::DatabaseNode>& getRecentDatabases() const { return recentDatabases; }

    QString connectionErrorText(bool success, const ErrorPair& error) const;
    // A message of the window's own steps (a token sent, a password changed, a reset refused) in its error line,
    // told again in a language chosen later; empty clears the line. A log-in's or connection's failure replaces it.
    void showMessage(std::function<QString()> text);
    void loadRecentDatabases();
    void reloadRecentDatabases();
    void updateConnectionNameLabel();
    void testConnection(std::function<void()> onSuccess);

signals:
    void databaseSelected();
    void goingToSelectDatabase();
    void loggedIn();
    void closeRequested();

public slots:
    void switchToLoginScreen();
    void switchToDatabaseSelector();
    bool handleAutoLogin(sarvik::client::AutoLoginParams params);
    void doLogin(QString username, QString password);
    void doOIDCLogin();
    void doExternalLogin(sarvik::common::CallerContext context);
    void onLoginResponse(sarvik::common::LoginResponse response);
    void loadLoginProviders();
    virtual void onReturnKeyPressed() = 0;
    void on_btnLogIn_clicked();
    void onChangeDatabaseButtonClicked();
    void onBackButtonPressed();
    void recentListSelectionHandler();
    void deleteItem(sarvik::common::DatabaseNode item);
    void showInShell(QString path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Registers the task with the dialog and starts it.
    void runManagedTask(const std::shared_ptr<qorb::common::AsyncTask>& task);
    // The same under a "Please wait..." overlay that lasts as long as the task.
    void runUnderSpinner(const std::shared_ptr<qorb::common::AsyncTask>& task);
    // Shows the identity provider's log-in page in the operator's browser.
    virtual void openAuthorizationPage(const QUrl& url);

    QLocale::Language* const currentLanguage;
    const std::function<void(QLocale::Language)> languageSetter;
    bool closeAllowed = false;
    common::LoginResponse loginResponse;
    bool connectionOk = true;
    ErrorPair connectionError;
    std::function<QString()> ownMessage;
    QList<QWidget*> languageFlagButtons;
    std::shared_ptr<common::IAuthenticationService> authenticationService;
    std::shared_ptr<qorb::common::AsyncTaskService> asyncTaskService;
    std::shared_ptr<core::ClientPluginLoader> pluginLoader;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    QPointer<WizardDialogBase> connectionWizard;
    std::shared_ptr<DatabaseTypeStage> databaseTypeStage;
    // Made by madePostgreSqlStage.
    std::shared_ptr<DatabasePostgreSQLStage> postgreSqlStage;
    std::shared_ptr<DatabaseSQLiteStage> sqliteStage;
    QList<common::DatabaseNode> recentDatabases;
    common::DatabaseNode currentDatabase;
    QString loggedInName;
    QString loggedInPassword;
    QString oidcProviderData;
    std::shared_ptr<common::FileDownloader> fileDownloader;
    // One for the window: it listens only while an attempt waits for the
    // provider's redirect.
    QPointer<QOAuthHttpServerReplyHandler> oauthReplyHandler;
    QPointer<QOAuth2AuthorizationCodeFlow> oauthFlow;
    // How long the exchange of the code for the tokens may go without a byte
    // from the provider.
    int tokenExchangeTimeoutMs = 30000;
    std::optional<QString> versionOverride;

private:
    // The operator's language as the service expects it.
    QString languageText() const;
    // Accepts a response or refuses it; password is what was typed, if any.
    void acceptResponse(const common::LoginResponse& response, const QString& password);
    void failLogin(const QString& text, const ErrorPair& error);
    void connectRowNamed(const QString& name);
    void takeLoginProviders(const QList<common::LoginProvider>& providers);
    void startOIDCLogin();
    void failAuthServer();
    void readDiscoveryDocument(const QByteArray& body, quint16 port, const QString& clientId, const QString& nonce);
    void discardAuthorization();
    bool listenForTheProvider(quint16 port);
    void startAuthorization(quint16 port, const QUrl& authorizationUrl, const QUrl& tokenUrl, const QString& clientId,
                            const QString& nonce);
    void onAuthorizationStatus(QAbstractOAuth::Status status);
    void onProviderRefusal(const QString& error);
    void onTokenReply(QNetworkReply* reply);
    void handOverAccessToken(const QString& token);
    // The saved entry with the same identity (kind and name), if any.
    std::optional<common::DatabaseNode> currentEntryLike(const common::DatabaseNode& node) const;
    void connectEntry(const common::DatabaseNode& rowEntry);
    void chooseDatabase(const common::DatabaseNode& entry);
    void selectSqliteEntry(const common::DatabaseNode& entry);
    void selectPostgreSqlEntry(const common::DatabaseNode& entry);
    void switchConfigurationStage();
    const std::shared_ptr<DatabasePostgreSQLStage>& madePostgreSqlStage();
    void finishConnectionWizard();
};

} // namespace sarvik::client
