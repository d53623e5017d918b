/*
 * Runs the log-in window: a page for password and OpenID Connect log-ins, and a page where a saved
 * database connection is chosen, edited in a wizard or deleted. Requests run as managed tasks
 * whose callbacks return to the dialog. Both ways of logging in end in acceptResponse, which
 * checks version, plug-ins and token before loggedIn is emitted; failures leave their text on the
 * label and their code in connectionError. The selector works on recentDatabases, and
 * chooseDatabase saves a choice and announces it. initConnectionWizard has to run before an entry
 * is selected, as the selection fills the wizard's stages.
 */
#include "login/AbstractLoginDialog.h"

#include "ClientLogging.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "login/DatabasePathProblem.h"
#include "login/DatabasePostgreSQLStage.h"
#include "login/DatabaseSQLiteStage.h"
#include "login/DatabaseTypeStage.h"
#include "login/FileDownloader.h"
#include "login/RecentDatabasesItem.h"
#include "session/ClientPluginLoader.h"
#include "session/IFileDialogHandler.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "wizard/WizardDialogBase.h"
#include "wizard/WizardHelper.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/PluginBase.h"
#include "sarvik/common/ServiceTags.h"
#include "text/ElidedText.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>

namespace sarvik::client {

namespace {
// Indices into getMainStackedWidget(), so they have to match the order of its pages.
constexpr int LoginPage = 0;
constexpr int SelectorPage = 1;
// Where a list row keeps its entry's index in recentDatabases.
constexpr int EntryIndexRole = Qt::UserRole + 1;
// Stage 0 of the wizard asks for name and type; stage 1 is the configuration page that
// switchConfigurationStage exchanges.
constexpr int ConfigurationStage = 1;
constexpr int RowHeight = 50;
constexpr int ConnectionNameWidth = 298;

// Stands for the current database until an entry is selected or connected.
common::DatabaseNode emptyDatabase()
{
    common::DatabaseNode node;
    node.type_ = common::DatabaseType::Empty;
    node.connectionMode_ = common::ConnectionMode::None;
    return node;
}

// The saved list identifies an entry by its kind and name.
bool sameEntry(const common::DatabaseNode& a, const common::DatabaseNode& b)
{
    // An SQLite and a PostgreSQL entry of the same name are two entries, while a changed path or
    // host under the same kind and name is still the same one.
    return a.type_ == b.type_ && a.name_ == b.name_;
}

// A PKCE pair: 32 random bytes as the verifier, its SHA-256 as the
// challenge, both base64url without padding.
struct CodeChallenge
{
    QString verifier;
    QString challenge;
};

CodeChallenge freshCodeChallenge()
{
    // Eight words of 4 bytes make the 32 bytes, which encode to 43 characters without padding, the
    // shortest verifier PKCE allows.
    std::array<quint32, 8> bits{};
    // The system generator draws on the operating system's cryptographic source; a seeded
    // generator would make the verifier predictable.
    QRandomGenerator::system()->fillRange(bits.data(), int(bits.size()));
    const auto options = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray verifier =
        QByteArray(reinterpret_cast<const char*>(bits.data()), int(sizeof(bits))).toBase64(options);
    // The hash is taken over the encoded text, not the raw bytes, because the text is what the
    // provider receives and hashes for its comparison.
    return {QString::fromLatin1(verifier),
            QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(options))};
}

// Entries of other types stay in recentDatabases but get no row in the selector.
bool isListed(common::DatabaseType type)
{
    return type == common::DatabaseType::SQLite3 || type == common::DatabaseType::PostgreSQL
        || type == common::DatabaseType::Empty;
}
} // namespace

// services.taskService is first copied into the task manager base and then moved into
// asyncTaskService. The downloader therefore takes the member, which has to be declared before
// fileDownloader to be set by then.
AbstractLoginDialog::AbstractLoginDialog(Services services, QLocale::Language* currentLanguage,
                                         std::function<void(QLocale::Language)> languageSetter)
    : QDialog(nullptr, Qt::WindowFlags()), qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>(
                                               services.taskService),
      currentLanguage(currentLanguage), languageSetter(std::move(languageSetter)),
      authenticationService(std::move(services.authenticationService)),
      asyncTaskService(std::move(services.taskService)), pluginLoader(std::move(services.pluginLoader)),
      fileDialogHandler(std::move(services.fileDialogHandler)), currentDatabase(emptyDatabase()),
      fileDownloader(
          std::make_shared<common::FileDownloader>(asyncTaskService, QString(), QCoreApplication::instance()->thread()))
{
    loadRecentDatabases();
}

AbstractLoginDialog::~AbstractLoginDialog()
{
    // The wizard's stages hang under this dialog's task manager: they go
    // before it.
    delete connectionWizard;
    databaseTypeStage.reset();
    postgreSqlStage.reset();
    sqliteStage.reset();
}

int AbstractLoginDialog::exec()
{
    return QDialog::exec();
}

void AbstractLoginDialog::allowClose()
{
    // Good for one attempt: the next Escape or close event uses the permission up, and later ones
    // ask through closeRequested again.
    closeAllowed = true;
}

void AbstractLoginDialog::enableChangeButton(bool enabled)
{
    getChangeButton()->setEnabled(enabled);
}

void AbstractLoginDialog::forgetLoggedInPassword()
{
    // Ends the keeping of the password that acceptResponse stored for a required password change.
    loggedInPassword.clear();
}

QString AbstractLoginDialog::connectionErrorText(bool success, const ErrorPair& error) const
{
    // Success wins over any error still at hand and gives an empty text.
    if (success)
        return {};
    if (!error)
        return tr("Unknown error occurred during the connection.");
    // Codes -2 to -7 are set by this dialog itself; the second half of the pair is shown only for
    // -4, -5 and -7, where it names the plug-in or the provider's error code.
    switch (error->first) {
    case 1:
        return tr("Invalid username or password.");
    case 2:
        return tr("Brute-force protection active. Please try again later.");
    case 3:
        return tr("The first log-in creates the administrator, whose password must be 5-50 characters long.");
    case 4:
        return tr("The first log-in creates the administrator, whose name must be 3-20 English letters and digits, "
                  "starting with a letter.");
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
    case -7:
        return tr("The identity provider refused the log-in (%1).").arg(error->second);
    // Also reached by -1, which doExternalLogin sets for a failed request.
    default:
        return tr("Unknown error occurred during the connection.");
    }
}

// ---- log-in page ----

void AbstractLoginDialog::switchToLoginScreen()
{
    getMainStackedWidget()->setCurrentIndex(LoginPage);
    getUsernameEdit()->setText(QString());
    getPasswordEdit()->setText(QString());
    getForgotPasswordButton()->hide();
    getUsernameEdit()->setFocus(Qt::OtherFocusReason);
    // Asked again on each visit to the page; until the answer arrives, the ways to log in stay as
    // they were last set.
    loadLoginProviders();
}

void AbstractLoginDialog::loadLoginProviders()
{
    const auto task = authenticationService->getLoginProviders();
    task->onFinished(this, [this](const QList<common::LoginProvider>& providers) { takeLoginProviders(providers); });
    runManagedTask(task);
}

void AbstractLoginDialog::takeLoginProviders(const QList<common::LoginProvider>& providers)
{
    // Both start as false, so a way that the backend no longer lists is switched off by the same
    // answer.
    bool password = false;
    bool openId = false;
    for (const common::LoginProvider& provider : providers) {
        if (!provider.supportsAdmins_)
            continue;
        if (provider.key_ == QLatin1String("Sarvik")) {
            password = true;
        } else if (provider.key_ == QLatin1String("OpenIDConnect")) {
            openId = true;
            // Kept as raw JSON and read by startOIDCLogin. An answer without this provider leaves
            // the old text in place, which is why doOIDCLogin clears it beforehand.
            oidcProviderData = provider.data_;
        }
    }
    setPasswordLoginEnabled(password);
    setOIDCLoginEnabled(openId);
}

QString AbstractLoginDialog::languageText() const
{
    using common::Localizer;
    // The language is read through the pointer at each call, so a change made in the window counts
    // from the next log-in on.
    return Localizer::getNativeCapitalizedForLanguageKey(Localizer::getLanguageKeyForLocale(QLocale(*currentLanguage)));
}

void AbstractLoginDialog::doLogin(QString username, QString password)
{
    // The password goes into the callback as well, because the response does not bring it back and
    // acceptResponse has to store it.
    const auto task = authenticationService->login(username, password, languageText(), std::nullopt);
    task->onFinished(this,
                     [this, password](const common::LoginResponse& response) { acceptResponse(response, password); });
    task->onFailed(this, [this](const std::shared_ptr<qorb::common::AsyncTask>& ended) {
        // The pair can be empty when the exception carries no API error; connectionErrorText then
        // gives its general text, and the check below tests for it before reading the code.
        const ErrorPair error = common::APIException::extractFromExceptionPtr(ended->getStoredException());
        failLogin(connectionErrorText(false, error), error);
        // A wrong password, or the lock-out after several: the reset by mail
        // is the way on (the backend refuses it without a mail server).
        if (error && (error->first == 1 || error->first == 2))
            getForgotPasswordButton()->show();
    });
    runUnderSpinner(task);
}

void AbstractLoginDialog::doExternalLogin(common::CallerContext context)
{
    const auto task = authenticationService->externalLogin(context, languageText());
    task->onFinished(this, [this](const common::LoginResponse& response) { onLoginResponse(response); });
    // The stored exception is not read here: whatever the reason, the failure is reported as -1
    // with the general text.
    task->onFailed(this, [this](const std::shared_ptr<qorb::common::AsyncTask>&) {
        failLogin(tr("Unknown error occurred during the connection."), qMakePair(-1, QStringLiteral("Unknown error")));
    });
    runUnderSpinner(task);
}

// ---- OpenID Connect ----

// Each attempt asks the backend for the provider anew: its entry carries a
// fresh nonce, and the backend uses a nonce up with the token it checks, also
// one it then refuses, and keeps it for ten minutes only.
void AbstractLoginDialog::doOIDCLogin()
{
    const auto task = authenticationService->getLoginProviders();
    task->onFinished(this, [this](const QList<common::LoginProvider>& providers) {
        // Cleared first so that an old nonce cannot be used again. If the provider is gone from
        // the answer, startOIDCLogin parses an empty text, gets port 0 and ends in failAuthServer.
        oidcProviderData.clear();
        takeLoginProviders(providers);
        startOIDCLogin();
    });
    task->onFailed(this, [this](const std::shared_ptr<qorb::common::AsyncTask>&) { failAuthServer(); });
    runManagedTask(task);
}

void AbstractLoginDialog::startOIDCLogin()
{
    const QJsonObject provider = QJsonDocument::fromJson(oidcProviderData.toUtf8()).object();
    const QString url = provider.value(QStringLiteral("url")).toString();
    // toInt gives 0 for a missing value or one that is not a number, which the range check below
    // refuses.
    const int port = provider.value(QStringLiteral("port")).toInt();
    const QString clientId = provider.value(QStringLiteral("desktop")).toString();
    // The backend accepts the provider's ID token only when it echoes this.
    const QString nonce = provider.value(QStringLiteral("nonce")).toString();
    // The reply handler listens on this port; a value outside the port range
    // would be cut to another port (or 0, any port), which the provider's
    // redirect address does not name.
    if (port < 1 || port > 65535) {
        qCWarning(lcSarvikClient) << "The identity provider's reply port is out of range:" << port;
        failAuthServer();
        return;
    }
    const auto task = fileDownloader->doGetWithResult(url, {}, false, 0);
    task->onFinished(this, [this, port, clientId, nonce](const QByteArray& body) {
        // The cast keeps the value, as the range was checked before the request; 70000, for
        // example, would have become 4464.
        readDiscoveryDocument(body, static_cast<quint16>(port), clientId, nonce);
    });
    task->onFailed(this, [this](const std::shared_ptr<qorb::common::AsyncTask>&) { failAuthServer(); });
    runManagedTask(task);
}

void AbstractLoginDialog::showMessage(std::function<QString()> text)
{
    // Kept as a function, not as text, so that the message can be produced again in another
    // language. An empty function clears the label.
    ownMessage = std::move(text);
    getErrorLabel()->setText(ownMessage ? ownMessage() : QString());
}

void AbstractLoginDialog::failAuthServer()
{
    // Without this a later language change could put the older message back over the error. Unlike
    // failLogin, this leaves the password field and the stored log-in data alone.
    ownMessage = nullptr;
    getErrorLabel()->setText(tr("Cannot connect to auth server."));
    connectionOk = false;
    connectionError = qMakePair(-2, QStringLiteral("Cannot connect to auth server."));
}

void AbstractLoginDialog::readDiscoveryDocument(const QByteArray& body, quint16 port, const QString& clientId,
                                                const QString& nonce)
{
    const QJsonObject discovery = QJsonDocument::fromJson(body).object();
    const QUrl authorizationUrl(discovery.value(QStringLiteral("authorization_endpoint")).toString());
    const QUrl tokenUrl(discovery.value(QStringLiteral("token_endpoint")).toString());
    // Ends an attempt that may still be open, for instance when the person went back from the
    // browser and started again.
    discardAuthorization();
    // Starts from the event loop after this callback has returned. With the dialog as context, the
    // call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, port, authorizationUrl, tokenUrl, clientId, nonce] {
        startAuthorization(port, authorizationUrl, tokenUrl, clientId, nonce);
    });
}

void AbstractLoginDialog::discardAuthorization()
{
    if (oauthFlow) {
        // A redirect that arrives late must not reach a flow that is only waiting for its
        // deletion.
        if (oauthReplyHandler)
            QObject::disconnect(oauthReplyHandler, nullptr, oauthFlow, nullptr);
        // This runs inside the flow's own signals, as in onAuthorizationStatus, so deleting it at
        // once would destroy the sender during its call.
        oauthFlow->deleteLater();
    }
    // The null pointer marks the attempt as over: onAuthorizationStatus and onTokenReply return at
    // once when they see it.
    oauthFlow = nullptr;
    // The handler may still be sending the browser its closing page: it only
    // stops listening, and goes with the window.
    if (oauthReplyHandler)
        oauthReplyHandler->close();
}

// Another program on the port would get the provider's redirect, and the
// attempt would never end.
bool AbstractLoginDialog::listenForTheProvider(quint16 port)
{
    // The redirect address names 127.0.0.1: nobody else need reach the handler.
    const QHostAddress loopback(QHostAddress::LocalHost);
    // The handler is made once and reused by later attempts. Its constructor already starts to
    // listen.
    if (!oauthReplyHandler) {
        oauthReplyHandler = new QOAuthHttpServerReplyHandler(loopback, port, this);
        oauthReplyHandler->setCallbackText(QStringLiteral("<script type=\"text/javascript\">window.close();</script>"));
    } else {
        // A server that is listening cannot be told to listen again, and the provider's port may
        // have changed since the last attempt.
        oauthReplyHandler->close();
        oauthReplyHandler->listen(loopback, port);
    }
    // Asked of the handler itself, which covers both branches: the constructor has no return value
    // to tell of a port that is taken.
    if (oauthReplyHandler->isListening())
        return true;
    qCWarning(lcSarvikClient)
        << "The identity provider's reply port cannot be listened on; another program may hold it:" << port;
    return false;
}

void AbstractLoginDialog::startAuthorization(quint16 port, const QUrl& authorizationUrl, const QUrl& tokenUrl,
                                             const QString& clientId, const QString& nonce)
{
    // Tried before the flow exists, so a port that is taken leaves no half-built attempt behind.
    if (!listenForTheProvider(port)) {
        failAuthServer();
        return;
    }
    oauthFlow = new QOAuth2AuthorizationCodeFlow(this);
    oauthFlow->setReplyHandler(oauthReplyHandler);
    oauthFlow->setAuthorizationUrl(authorizationUrl);
    oauthFlow->setAccessTokenUrl(tokenUrl);
    oauthFlow->setClientIdentifier(clientId);
    // Without "openid" the provider issues no ID token, the one proof of
    // identity the backend accepts.
    oauthFlow->setScope(QStringLiteral("openid profile roles"));
    // A desktop client keeps no secret: the code is good only with the
    // verifier of this attempt (PKCE), which providers commonly require.
    const CodeChallenge challenge = freshCodeChallenge();
    // The lambda keeps its own copies, so both stages of an attempt use the same pair. The first
    // request, which passes through the browser, shows only the hash; the verifier follows in the
    // direct request for the tokens.
    oauthFlow->setModifyParametersFunction([nonce, challenge](QAbstractOAuth::Stage stage, QVariantMap* parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert(QStringLiteral("nonce"), nonce);
            parameters->insert(QStringLiteral("code_challenge"), challenge.challenge);
            // Tells the provider that the challenge is the SHA-256 of the verifier and not the
            // verifier itself.
            parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->insert(QStringLiteral("code_verifier"), challenge.verifier);
        }
    });
    connect(oauthFlow, &QAbstractOAuth::statusChanged, this, &AbstractLoginDialog::onAuthorizationStatus);
    connect(oauthFlow, &QAbstractOAuth2::error, this,
            [this](const QString& error, const QString&, const QUrl&) { onProviderRefusal(error); });
    connect(oauthFlow, &QAbstractOAuth::authorizeWithBrowser, this, &AbstractLoginDialog::openAuthorizationPage);
    // The code's exchange for the tokens goes through this one.
    auto* network = new QNetworkAccessManager(oauthFlow);
    // A provider that takes the code and never answers would leave the
    // window waiting without a word.
    network->setTransferTimeout(tokenExchangeTimeoutMs);
    // The manager is a child of the flow, so each attempt has its own and discardAuthorization
    // disposes of it together with the flow.
    oauthFlow->setNetworkAccessManager(network);
    connect(network, &QNetworkAccessManager::finished, this, &AbstractLoginDialog::onTokenReply);
    // Comes last: it leads to authorizeWithBrowser, and without the connections above nobody would
    // open the page or hear the outcome.
    oauthFlow->grant();
}

void AbstractLoginDialog::openAuthorizationPage(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void AbstractLoginDialog::onAuthorizationStatus(QAbstractOAuth::Status status)
{
    // A status that comes after the attempt was discarded has nothing left to act on.
    if (!oauthFlow)
        return;
    if (status == QAbstractOAuth::Status::Granted) {
        // Only the provider's part has succeeded so far; acceptResponse or failLogin sets the
        // final result once the backend has answered.
        connectionOk = true;
        connectionError = qMakePair(0, QString());
        handOverAccessToken(oauthFlow->token());
        // The ID token proves who logged in; the access token only opens the
        // provider's own services.
        common::CallerContext context;
        // A missing ID token gives an empty string here, and the decision is left to the backend.
        context.token = oauthFlow->extraTokens().value(QStringLiteral("id_token")).toString();
        context.authenticated = 1;
        // Must follow the reading of both tokens, since it sets oauthFlow to null.
        discardAuthorization();
        doExternalLogin(context);
    } else if (status == QAbstractOAuth::Status::NotAuthenticated) {
        ownMessage = nullptr;
        getErrorLabel()->setText(tr("Invalid username or password."));
        connectionOk = false;
        connectionError = qMakePair(1, QStringLiteral("Invalid username or password."));
        discardAuthorization();
    }
}

// The person cancelled at the provider, or the provider refused the request.
void AbstractLoginDialog::onProviderRefusal(const QString& error)
{
    // Shown only as far as it is an error code: it is the provider's text.
    static const QRegularExpression errorCode(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    // A code such as access_denied is shown as it is. An empty text, one with spaces or one longer
    // than 64 characters becomes invalid_response.
    const QString code = errorCode.match(error).hasMatch() ? error : QStringLiteral("invalid_response");
    qCInfo(lcSarvikClient).noquote() << "The identity provider refused the log-in:" << code;
    discardAuthorization();
    const ErrorPair refusal = qMakePair(-7, code);
    failLogin(connectionErrorText(false, refusal), refusal);
    // The person may have gone to the connection selector while the browser was open; the error
    // belongs to the log-in page.
    getMainStackedWidget()->setCurrentIndex(LoginPage);
    // The browser is likely in front at this moment, so the window has to come forward for the
    // message to be seen.
    raise();
    activateWindow();
}

// Qt tells a failed exchange of the code only to the log.
void AbstractLoginDialog::onTokenReply(QNetworkReply* reply)
{
    // A successful exchange arrives through onAuthorizationStatus instead, and a reply to a
    // discarded attempt no longer concerns anyone.
    if (reply->error() == QNetworkReply::NoError || !oauthFlow)
        return;
    // Without an HTTP status the provider gave no answer at all, as after a timeout or a refused
    // connection, so this is a connection failure and not a refusal.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        discardAuthorization();
        failAuthServer();
        return;
    }
    // An answer with {"error": "invalid_grant"} passes on invalid_grant. A body that is not JSON
    // yields an empty string, which onProviderRefusal turns into invalid_response.
    onProviderRefusal(QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("error")).toString());
}

void AbstractLoginDialog::handOverAccessToken(const QString& token)
{
    // A service that takes no token refuses it; the external log-in carries
    // the token anyway, so the refusal only goes to the log (never the token).
    try {
        authenticationService->setAccessToken(token);
    } catch (const std::exception& error) {
        qCInfo(lcSarvikClient) << "The authentication service keeps no access token:" << error.what();
    } catch (...) {
        qCInfo(lcSarvikClient) << "The authentication service keeps no access token.";
    }
}

void AbstractLoginDialog::onLoginResponse(common::LoginResponse response)
{
    // An external log-in has no password, so an empty one is stored.
    acceptResponse(response, QString());
}

void AbstractLoginDialog::acceptResponse(const common::LoginResponse& response, const QString& password)
{
    // The versions have to be equal; a newer client is turned away just as an older one is.
    if (response.serverVersion_ != common::AppConfig::VersionNumber) {
        const QString text = tr("This client is incompatible with the server.");
        failLogin(text, qMakePair(-3, text));
        return;
    }
    // The plug-ins have to agree in both directions. If the server lists A and B and the client
    // has loaded A and C, the missing B is reported first as -4; with A, B and C loaded, C is
    // reported as -5.
    const std::vector<common::PluginBase*> loaded = pluginLoader->getLoadedPlugins();
    for (const auto& required : response.requiredPlugins_) {
        const bool present = std::any_of(loaded.begin(), loaded.end(), [&](common::PluginBase* plugin) {
            return plugin->getName() == required.first;
        });
        if (!present) {
            failLogin(tr("Plugin required to connect: ") + required.second, qMakePair(-4, required.second));
            return;
        }
    }
    for (common::PluginBase* plugin : loaded) {
        const bool listed = std::any_of(response.requiredPlugins_.begin(), response.requiredPlugins_.end(),
                                        [&](const auto& required) { return required.first == plugin->getName(); });
        if (!listed) {
            failLogin(tr("Server missing required plugin: ") + plugin->getName(), qMakePair(-5, plugin->getName()));
            return;
        }
    }
    // Nothing can be done in the session without a token, so an otherwise fitting response is
    // still a failure.
    if (response.token_.isEmpty()) {
        failLogin(tr("No authentication token received."),
                  qMakePair(-6, QStringLiteral("No authentication token received.")));
        return;
    }
    // The name comes from the response, not from the input field, so it is the backend's spelling
    // that is remembered.
    QSettings().setValue(QStringLiteral("lastLoggedInAdmin"), response.loginName_);
    // The screen's own message ends with it: the log-out's language change would tell it again.
    showMessage({});
    loggedInName = response.loginName_;
    // Set before loggedIn: the application hands it to a required password
    // change as soon as it reacts.
    loggedInPassword = password;
    loginResponse = response;
    connectionOk = true;
    connectionError = qMakePair(0, QString());
    // Emitted last, because receivers may read the name, the response and the connection state at
    // once.
    emit loggedIn();
}

void AbstractLoginDialog::failLogin(const QString& text, const ErrorPair& error)
{
    ownMessage = nullptr;
    getErrorLabel()->setText(text);
    // Whatever an earlier success left behind is cleared, so nobody can take it for the result of
    // this attempt. The typed user name stays for another try.
    loggedInName.clear();
    loggedInPassword.clear();
    loginResponse = common::LoginResponse();
    getPasswordEdit()->clear();
    connectionOk = false;
    connectionError = error;
}

bool AbstractLoginDialog::handleAutoLogin(AutoLoginParams params)
{
    // Read afresh, since the first entry is compared below as the connection in use.
    loadRecentDatabases();
    if (!params.connectionName.isEmpty()) {
        // An empty list counts as a different connection and leads to the switch.
        const bool same = !recentDatabases.isEmpty() && recentDatabases.first().name_ == params.connectionName;
        if (!same) {
            qCInfo(lcSarvikClient) << "Switching to connection" << params.connectionName;
            emit goingToSelectDatabase();
            const QString name = params.connectionName;
            // The lookup goes through the rows of the list widget, so these have to be built by
            // the time the second is over.
            QTimer::singleShot(1000, this, [this, name] { connectRowNamed(name); });
            // False tells the caller that the connection is still being switched and no log-in was
            // tried, so the user name and password have not been used.
            return false;
        }
        qCInfo(lcSarvikClient) << "Connection is already set to" << params.connectionName;
    }
    getUsernameEdit()->setText(params.username);
    if (!params.password.isEmpty()) {
        qCInfo(lcSarvikClient) << "Auto login";
        getPasswordEdit()->setText(params.password);
        doLogin(getUsernameEdit()->text(), getPasswordEdit()->text());
        // Only says that the log-in was started; its result comes later through loggedIn or the
        // error label.
        return true;
    }
    // Without a password the name is filled in and the person types the rest.
    QTimer::singleShot(100, this, [this] { getPasswordEdit()->setFocus(Qt::OtherFocusReason); });
    return true;
}

void AbstractLoginDialog::connectRowNamed(const QString& name)
{
    QListWidget* list = getRecentDatabasesList();
    for (int row = 0; row < list->count(); ++row) {
        auto* entry = qobject_cast<RecentDatabasesItem*>(list->itemWidget(list->item(row)));
        // A row without a widget of the expected class is passed over. If two kinds of database
        // share the name, the first row wins.
        if (!entry || entry->getDatabaseNode().name_ != name)
            continue;
        // Row 0 is taken as the connection already in use, as in handleAutoLogin, so it is not
        // connected again.
        if (row > 0) {
            list->item(row)->setSelected(true);
            entry->doConnect();
            loadRecentDatabases();
        }
        return;
    }
    qCWarning(lcSarvikClient) << "No connection with name" << name;
}

void AbstractLoginDialog::on_btnLogIn_clicked()
{
    doLogin(getUsernameEdit()->text(), getPasswordEdit()->text());
}

// ---- keys and closing ----

void AbstractLoginDialog::keyPressEvent(QKeyEvent* event)
{
    // Handled here because QDialog would close the window on Escape without asking.
    if (event->key() == Qt::Key_Escape) {
        if (closeAllowed) {
            closeAllowed = false;
            return;
        }
        emit closeRequested();
        event->ignore();
        return;
    }
    // The selector page keeps the dialog's usual key handling. On the log-in page Return starts
    // the log-in and other keys that arrive here do nothing.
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
    // The window stays open. Whoever receives the signal has to call allowClose before closing it
    // again.
    emit closeRequested();
    event->ignore();
}

void AbstractLoginDialog::runManagedTask(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    // The dialog is itself the task manager that the task is bound to.
    task->runManaged(this);
}

void AbstractLoginDialog::runUnderSpinner(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    // The spinner is given to the task to hold, so neither the success nor the failure callback
    // has to take it down.
    task->addMaintainedObject(
        makeOverlaySpinnerOn(this, true, QCoreApplication::translate("QObject", "Please wait..."), false), true);
    runManagedTask(task);
}

// ---- connection selector ----

void AbstractLoginDialog::loadRecentDatabases()
{
    // Replaces the list in memory only. Rows already shown keep their old copies until
    // reloadRecentDatabases builds them again.
    recentDatabases = common::DatabaseHelper::getRecentDatabaseConnections();
}

void AbstractLoginDialog::reloadRecentDatabases()
{
    // Builds the rows from recentDatabases as it stands and reads nothing from storage, so callers
    // run loadRecentDatabases first.
    QListWidget* list = getRecentDatabasesList();
    list->clear();
    qCDebug(lcSarvikClient) << "AbstractLoginDialog::reloadRecentDatabases";
    for (int i = 0; i < recentDatabases.size(); ++i) {
        const common::DatabaseNode& node = recentDatabases.at(i);
        qCDebug(lcSarvikClient) << node.path_;
        if (!isListed(node.type_))
            continue;
        auto* entry = new RecentDatabasesItem;
        entry->setDatabaseNode(node);
        auto* item = new QListWidgetItem;
        // The row number will not do, since unlisted entries are left out: if entry 1 is skipped,
        // entry 2 sits in row 1.
        item->setData(EntryIndexRole, i);
        // The row's widget is not seen by screen readers: the item speaks for it.
        item->setData(Qt::AccessibleTextRole, entry->accessibleText());
        item->setData(Qt::AccessibleDescriptionRole, node.path_);
        // The item has to belong to the list before setItemWidget can attach a widget to it; after
        // that the list owns both.
        list->addItem(item);
        // Measured in the list: polished there once, not first on its own.
        list->setItemWidget(item, entry);
        // The height is fixed for all rows; only the width follows the widget.
        item->setSizeHint(QSize(entry->sizeHint().width(), RowHeight));
        connect(entry, &RecentDatabasesItem::showInShell, this, &AbstractLoginDialog::showInShell);
        connect(entry, &RecentDatabasesItem::deleteMe, this, &AbstractLoginDialog::deleteItem);
        connect(entry, &RecentDatabasesItem::connectMe, this, &AbstractLoginDialog::connectEntry);
    }
}

std::optional<common::DatabaseNode> AbstractLoginDialog::currentEntryLike(const common::DatabaseNode& node) const
{
    const auto found = std::find_if(recentDatabases.begin(), recentDatabases.end(),
                                    [&](const common::DatabaseNode& entry) { return sameEntry(entry, node); });
    if (found == recentDatabases.end())
        return std::nullopt;
    // A copy, so the result stays valid when the list is loaded again.
    return *found;
}

void AbstractLoginDialog::connectEntry(const common::DatabaseNode& rowEntry)
{
    // The row's copy may be older than the list it was built from: connect
    // what is saved under its identity now.
    const std::optional<common::DatabaseNode> entry = currentEntryLike(rowEntry);
    if (!entry) {
        qCWarning(lcSarvikClient) << "The connection is no longer saved:" << rowEntry.name_;
        loadRecentDatabases();
        reloadRecentDatabases();
        return;
    }
    chooseDatabase(*entry);
}

void AbstractLoginDialog::chooseDatabase(const common::DatabaseNode& entry)
{
    currentDatabase = entry;
    // The time and the mark are set on the copy in currentDatabase, and that copy is what gets
    // saved.
    currentDatabase.lastUsed_ = QDateTime::currentDateTime();
    currentDatabase.chosen_ = true;
    // Saved before the signal, so a receiver that loads the list finds this entry with its new
    // time and mark.
    common::DatabaseHelper::persistDatabaseConnection(currentDatabase);
    emit databaseSelected();
    updateConnectionNameLabel();
}

void AbstractLoginDialog::switchToDatabaseSelector()
{
    getMainStackedWidget()->setCurrentIndex(SelectorPage);
    loadRecentDatabases();
    reloadRecentDatabases();
    for (const common::DatabaseNode& node : qAsConst(recentDatabases)) {
        // Only entries marked as chosen are checked; an empty text means that there is no problem
        // to show.
        const QString problem = node.chosen_ ? DatabasePathProblem::of(node.path_) : QString();
        if (!problem.isEmpty())
            ModalMessageBox::exec({QMessageBox::Critical, this, tr("Database path error"), problem, QMessageBox::Ok,
                                   QMessageBox::NoButton});
    }
    getConnectionTestResultLabel()->hide();
}

void AbstractLoginDialog::onChangeDatabaseButtonClicked()
{
    // Reached by the person's own click: the path check of switchToDatabaseSelector is left out,
    // and goingToSelectDatabase tells the others about the change.
    getMainStackedWidget()->setCurrentIndex(SelectorPage);
    loadRecentDatabases();
    reloadRecentDatabases();
    getConnectionTestResultLabel()->hide();
    emit goingToSelectDatabase();
}

void AbstractLoginDialog::recentListSelectionHandler()
{
    const QList<QListWidgetItem*> selected = getRecentDatabasesList()->selectedItems();
    // The selection can also change to nothing, for instance when the list is cleared for a
    // reload.
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    // Serves the log line below and nothing else.
    const int index = item->data(EntryIndexRole).toInt();
    // The list may have been reloaded since the row was built: find the
    // row's entry by identity, never by its old position.
    auto* row = qobject_cast<RecentDatabasesItem*>(getRecentDatabasesList()->itemWidget(item));
    const std::optional<common::DatabaseNode> found = row ? currentEntryLike(row->getDatabaseNode()) : std::nullopt;
    if (!found) {
        updateConnectionNameLabel();
        return;
    }
    const common::DatabaseNode entry = *found;
    qCDebug(lcSarvikClient) << "index: " << index << ", path: " << entry.path_;
    // Selecting only fills the wizard. The entry is saved as chosen when the wizard is finished or
    // the row is connected.
    currentDatabase = entry;
    switch (entry.type_) {
    case common::DatabaseType::SQLite3:
        selectSqliteEntry(entry);
        break;
    case common::DatabaseType::PostgreSQL:
        selectPostgreSqlEntry(entry);
        break;
    // An empty database has no configuration to show, so only the label changes.
    default:
        updateConnectionNameLabel();
        break;
    }
}

void AbstractLoginDialog::selectSqliteEntry(const common::DatabaseNode& entry)
{
    // Nothing to show in the wizard yet; connecting creates it.
    if (RecentDatabasesItem::isUncreatedDefault(entry)) {
        updateConnectionNameLabel();
        return;
    }
    if (!QFileInfo::exists(entry.path_)) {
        ModalMessageBox::exec({QMessageBox::Information, this, tr("Database file not exists"),
                               tr("The selected database file no longer exists."), QMessageBox::Ok,
                               QMessageBox::NoButton});
        // An entry whose file is gone is dropped from the saved list, and the rows are rebuilt
        // without it.
        common::DatabaseHelper::deleteDatabaseConnection(entry);
        loadRecentDatabases();
        reloadRecentDatabases();
        return;
    }
    getSqliteRadioButton()->click();
    sqliteStage->setDatabasePath(entry.path_);
    databaseTypeStage->setConnectionName(entry.name_);
    // Type 0 is SQLite and 1 is PostgreSQL, here and in the wizard's other methods.
    databaseTypeStage->setDatabaseType(0);
    // Follows setDatabaseType, because a change of type exchanges this very stage; it has to be in
    // place before it is shown.
    connectionWizard->setCurrentStage(ConfigurationStage);
    updateConnectionNameLabel();
}

void AbstractLoginDialog::selectPostgreSqlEntry(const common::DatabaseNode& entry)
{
    getPgsqlRadioButton()->click();
    // For PostgreSQL path_ holds the host. The values go both to these fields and to the wizard's
    // stage, and finishConnectionWizard reads them back from the stage.
    getPgHostEdit()->setText(entry.path_);
    getPgDatabaseEdit()->setText(entry.databaseName_);
    getPgUsernameEdit()->setText(entry.username_);
    getPgPasswordEdit()->setText(entry.password_);
    getConnectionTestResultLabel()->hide();
    databaseTypeStage->setConnectionName(entry.name_);
    databaseTypeStage->setDatabaseType(1);
    // The first call creates the stage; the later ones return the same object.
    madePostgreSqlStage()->setHost(entry.path_);
    madePostgreSqlStage()->setPort(entry.port_);
    madePostgreSqlStage()->setUsername(entry.username_);
    madePostgreSqlStage()->setPassword(entry.password_);
    madePostgreSqlStage()->setDatabaseName(entry.databaseName_);
    connectionWizard->setCurrentStage(ConfigurationStage);
    updateConnectionNameLabel();
}

// The node is taken by value, as the reload below discards the row that sent it.
void AbstractLoginDialog::deleteItem(common::DatabaseNode item)
{
    common::DatabaseHelper::deleteDatabaseConnection(item);
    loadRecentDatabases();
    reloadRecentDatabases();
}

void AbstractLoginDialog::showInShell(QString path)
{
    // Opens the folder that holds the file: for /data/site.db that is /data.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteDir().absolutePath()));
}

void AbstractLoginDialog::testConnection(std::function<void()> continuation)
{
    Q_UNUSED(continuation)
    getConnectionOkLabel()->hide();
}

void AbstractLoginDialog::onBackButtonPressed()
{
    testConnection([] {});
}

void AbstractLoginDialog::updateConnectionNameLabel()
{
    QString name = RecentDatabasesItem::shownName(currentDatabase);
    // While the current database has no name to show, the first saved entry stands for it.
    if (name.isEmpty() && !recentDatabases.isEmpty())
        name = RecentDatabasesItem::shownName(recentDatabases.first());
    uihelper::setTextElided(getConnectionNameLabel(), ConnectionNameWidth, tr("Database name: ") + name,
                            Qt::ElideRight);
}

// ---- connection wizard ----

void AbstractLoginDialog::initConnectionWizard()
{
    // Calling this again replaces the wizard. The old one is deleted later, from the event loop,
    // in case the call comes from one of its own signals.
    if (connectionWizard)
        connectionWizard->deleteLater();
    // The old stages are bound to the old wizard's validation label, so they cannot be carried
    // over.
    databaseTypeStage.reset();
    postgreSqlStage.reset();
    sqliteStage.reset();

    auto* wizard = new WizardDialogBase(asyncTaskService, this);
    wizard->setObjectName(QStringLiteral("connectionWizard"));
    wizard->disableCloseByEscape();
    wizard->setHeaderStageMinWidth(60);
    wizard->setFinishedButtonLable(tr("Connect"));
    wizard->setExternalValidationLabel(getConnectionTestResultLabel());
    wizard->setSpinnerHolder(this);
    getConnectionDetailsLayout()->insertWidget(1, wizard);
    connectionWizard = wizard;

    QLabel* label = wizard->getHostValidationLabel();
    databaseTypeStage = std::make_shared<DatabaseTypeStage>(asyncTaskService, this, label);
    sqliteStage = std::make_shared<DatabaseSQLiteStage>(asyncTaskService, fileDialogHandler, this, label);
    // Added in this order, the type page becomes stage 0 and the SQLite page stage 1, the index
    // ConfigurationStage stands for.
    wizard->addStage(databaseTypeStage, WizardHelper::NoDiscardFirstPageButtonMask, tr("Connection name"), -1);
    wizard->addStage(sqliteStage, WizardHelper::NoDiscardInnerPageButtonMask, tr("Configuration"), -1);
    wizard->setCurrentStage(0);
    wizard->setCustomOnFinished([this] { finishConnectionWizard(); });
    // Connected once the wizard and its first stages are in place, since the slot works on all of
    // them.
    connect(databaseTypeStage.get(), &DatabaseTypeStage::databaseTypeChanged, this,
            &AbstractLoginDialog::switchConfigurationStage);
}

// Made when first needed: most sites never open a server's configuration.
const std::shared_ptr<DatabasePostgreSQLStage>& AbstractLoginDialog::madePostgreSqlStage()
{
    // Needs an existing wizard for its label. The stage is kept until initConnectionWizard resets
    // it.
    if (!postgreSqlStage)
        postgreSqlStage = std::make_shared<DatabasePostgreSQLStage>(asyncTaskService, this,
                                                                    connectionWizard->getHostValidationLabel());
    return postgreSqlStage;
}

void AbstractLoginDialog::switchConfigurationStage()
{
    if (!connectionWizard)
        return;
    const bool postgres = databaseTypeStage->getDatabaseType() == 1;
    // The cast gives both branches of the conditional a common type; the SQLite stage then
    // converts by itself.
    const std::shared_ptr<WizardPageBase> wanted =
        postgres ? std::static_pointer_cast<WizardPageBase>(madePostgreSqlStage()) : sqliteStage;
    // The stage taken out lives on through the dialog's own pointer, so what was typed there is
    // still present when the type is switched back.
    connectionWizard->removeStage(ConfigurationStage);
    connectionWizard->addStage(wanted, WizardHelper::NoDiscardInnerPageButtonMask, tr("Configuration"),
                               ConfigurationStage);
}

void AbstractLoginDialog::finishConnectionWizard()
{
    common::DatabaseNode node;
    node.connectionMode_ = common::ConnectionMode::None;
    node.name_ = databaseTypeStage->getConnectionName();
    if (databaseTypeStage->getDatabaseType() == 1) {
        node.type_ = common::DatabaseType::PostgreSQL;
        // The host goes into path_, matching selectPostgreSqlEntry, which reads it from there.
        node.path_ = madePostgreSqlStage()->getHost();
        node.port_ = madePostgreSqlStage()->getPort();
        node.username_ = madePostgreSqlStage()->getUsername();
        node.password_ = madePostgreSqlStage()->getPassword();
        node.databaseName_ = madePostgreSqlStage()->getDatabaseName();
    } else {
        node.type_ = common::DatabaseType::SQLite3;
        node.path_ = sqliteStage->getDatabasePath();
    }
    // Takes the same way as a click on a saved row, so a new connection is saved, marked as chosen
    // and announced at once.
    chooseDatabase(node);
}

} // namespace sarvik::client
