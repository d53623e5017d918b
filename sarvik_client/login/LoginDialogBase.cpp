/*
 * Drives the log-in window over a generated form. initUi fills the window, hides what the first
 * screen does not need and connects the widgets to the handlers. One set of widgets serves the
 * log-in, the token request and the new password; screens change by hiding and showing, and the
 * visible frame decides what Return does. Password requests run as tasks under a spinner, and
 * their failures become texts by error code. Texts set by code rather than by the form are made
 * again on each language change.
 */
#include "login/LoginDialogBase.h"

#include "ClientLogging.h"
#include "ui_LoginConnectionPages.h"
#include "ui_VexaLoginDialog.h"

#include "app/ClientConstants.h"
#include "helpers/uihelper.h"
#include "login/RecentDatabasesItem.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/IAuthenticationService.h"

#include <QDate>
#include <QLoggingCategory>

#include <stdexcept>

namespace sarvik::client {

namespace {
// The context is fixed, whatever form the template is used with. Since the text arrives as a
// variable, callers mark their literals with QT_TRANSLATE_NOOP in the same context, or the
// translation tools would not collect them.
QString loginText(const char* text)
{
    return QCoreApplication::translate("LoginDialog", text);
}

QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Without an extracted error no code matches, so the callers below fall through to their general
// text.
bool hasCode(const std::optional<QPair<int, QString>>& error, int code)
{
    return error && error->first == code;
}

// The first matching code gives the text: 10 yields "Could not connect to server", while an
// unlisted code, or an exception with no code in it, ends in the last line.
QString resetFailureText(const std::exception_ptr& exception)
{
    const auto error = common::APIException::extractFromExceptionPtr(exception);
    if (hasCode(error, common::APIException::InvalidOperation.first))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Unable to send e-mail. Password has not been changed."));
    if (hasCode(error, 10))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Could not connect to server"));
    if (hasCode(error, 11))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Authentication error"));
    if (hasCode(error, common::APIException::InvalidData.first))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Invalid username or e-mail"));
    return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Unidentified error, e-mail not sent"));
}

// A table of its own, because the same code reads differently here: InvalidData blames only the
// user name, as this request carries no e-mail address.
QString changeFailureText(const std::exception_ptr& exception)
{
    const auto error = common::APIException::extractFromExceptionPtr(exception);
    if (hasCode(error, common::APIException::InvalidData.first))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Invalid username"));
    if (hasCode(error, common::APIException::UuidExpired.first))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "The given token expired"));
    if (hasCode(error, -50))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "The given token not found"));
    if (hasCode(error, -51))
        return loginText(QT_TRANSLATE_NOOP("LoginDialog", "The given passwords do not match"));
    return loginText(QT_TRANSLATE_NOOP("LoginDialog", "Unknown error."));
}
} // namespace

// The form object is only allocated here. Its widget pointers are set by setupUi in initUi, so no
// accessor may be used before that has run.
template <typename Form>
LoginDialogBase<Form>::LoginDialogBase(Services services, QLocale::Language* currentLanguage,
                                       std::function<void(QLocale::Language)> languageSetter)
    : AbstractLoginDialog(std::move(services), currentLanguage, std::move(languageSetter)), ui(new Form)
{
}

template <typename Form>
LoginDialogBase<Form>::~LoginDialogBase()
{
    // Running requests are cancelled, never awaited: the end waits for no window. Their continuations, tied to
    // this window and its form's widgets, do not run once it is gone.
    cancelAll();
    // These two objects only hold pointers. The widgets belong to the window and go with it
    // afterwards; pages that were never built are null, which delete accepts.
    delete connectionPages;
    delete ui;
}

template <typename Form>
void LoginDialogBase<Form>::initUi()
{
    // Has to come first: it creates the widgets that the rest of the method uses.
    ui->setupUi(this);
    qCDebug(lcSarvikClient) << "AbstractLoginDialog::initUi";
    // setupUi names the pages after the form, so the names can be replaced only after it.
    ui->page1->setObjectName(QStringLiteral("loginDialog"));
    ui->page2->setObjectName(QStringLiteral("dbChangeDialog"));
    ui->btnForgotPass->setCursor(Qt::PointingHandCursor);
    // Qt hides a window whose flags change while it is shown, so this belongs before the first
    // show.
    setWindowFlags(Qt::WindowCloseButtonHint);
    ui->changeButton->setText(loginText(QT_TRANSLATE_NOOP("LoginDialog", "Change database")));
    ui->recentlyUsedLabel->setText(loginText(QT_TRANSLATE_NOOP("LoginDialog", "Recently used databases")));
    showVersion();
    initLanguages();
    // Everything that belongs only to the token request or the new password starts hidden, which
    // leaves the plain log-in form.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->emailLabel), static_cast<QWidget*>(ui->tfEmail),
          static_cast<QWidget*>(ui->passAgainLabel), static_cast<QWidget*>(ui->tfPassAgain),
          static_cast<QWidget*>(ui->tokenLabel), static_cast<QWidget*>(ui->tfToken),
          static_cast<QWidget*>(ui->resetPasswordLoginFrame), static_cast<QWidget*>(ui->changePasswordLoginFrame)})
        widget->hide();
    QObject::connect(ui->changeButton, &QPushButton::clicked, this, [this] { onChangeDatabaseButtonClicked(); });
    // The label keeps its space while hidden, so the layout does not jump when a test result
    // appears.
    uihelper::setRetainSizeWhenHiddenOnWidget(ui->connectionTestResult, true);
    ui->connectionTestResult->hide();
    QObject::connect(ui->recentDatabasesList, &QListWidget::itemSelectionChanged, this,
                     [this] { recentListSelectionHandler(); });
    // A row whose widget is not a RecentDatabasesItem casts to null: it is selected and the back
    // step runs, but nothing connects.
    QObject::connect(ui->recentDatabasesList, &QListWidget::doubleClicked, this, [this](const QModelIndex& index) {
        ui->recentDatabasesList->selectionModel()->select(index, QItemSelectionModel::Select);
        onBackButtonPressed();
        // A double click connects, as the row's own connect button does.
        if (auto* row = qobject_cast<RecentDatabasesItem*>(
                ui->recentDatabasesList->itemWidget(ui->recentDatabasesList->item(index.row()))))
            row->doConnect();
    });
    QObject::connect(ui->resetPasswordButton, &QPushButton::clicked, this, [this] { sendPasswordResetToken(); });
    QObject::connect(ui->changePasswordBtn, &QPushButton::clicked, this, [this] { changePasswordWithToken(); });
    QObject::connect(ui->switchToLoginButton, &QPushButton::clicked, this, [this] { showLoginForm(); });
    QObject::connect(ui->switchToLoginButton2, &QPushButton::clicked, this, [this] { showLoginForm(); });
    QObject::connect(ui->btnForgotPass, &QPushButton::clicked, this, [this] { showPasswordResetForm(); });
    // The list is built when the selector is shown, under the window's sheet.
    ui->sqliteRadioButton->click();
    // showLoginForm shows this button again, and getForgotPasswordButton hands it out to the
    // log-in logic.
    ui->btnForgotPass->hide();
    // Each screen names the button Return stands for; a flag never does.
    ui->btnLogIn->setDefault(true);
    ui->tfUserName->setFocus();
    updateConnectionNameLabel();
    // The window can be on the screen before page1 is, or page1 current before the window is
    // shown, so showEvent makes the same check.
    QObject::connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, [this] { styleLoginPageWhenSeen(); });
    // Hidden but still in use: the radio buttons keep the chosen kind and their accessors still
    // return them.
    for (QWidget* widget : {static_cast<QWidget*>(ui->dbConnDetails), static_cast<QWidget*>(ui->changeDbTypeLabel),
                            static_cast<QWidget*>(ui->radioButtonsFrame)})
        widget->hide();
    initConnectionWizard();
}

template <typename Form>
void LoginDialogBase<Form>::showEvent(QShowEvent* event)
{
    AbstractLoginDialog::showEvent(event);
    // Qt marks a window visible before it sends the show event, so the visibility test inside can
    // already pass.
    styleLoginPageWhenSeen();
}

// Called on every show and page change but takes effect once. The property is both what the style
// is set by and the mark that the work is done: it is invalid on page1 until the first run sets
// it.
template <typename Form>
void LoginDialogBase<Form>::styleLoginPageWhenSeen()
{
    const char* const seen = "login-page-seen";
    if (!isVisible() || ui->stackedWidget->currentWidget() != ui->page1 || ui->page1->property(seen).isValid())
        return;
    uihelper::setStyleProperty({ui->page1, ui->logoFrame}, seen, QStringLiteral("true"));
}

// Builds the pages on the first call and returns the same ones later. Accessors to their widgets
// go through here, so they find the pages built, but even a mere read through them may create the
// whole stack.
template <typename Form>
Ui::LoginConnectionPages* LoginDialogBase<Form>::madeConnectionPages()
{
    if (connectionPages)
        return connectionPages;
    connectionStack = new QStackedWidget(ui->page2);
    // An explicit hide lasts: neither the insertion into the layout nor a later show of page2
    // brings the stack up.
    connectionStack->hide();
    connectionPages = new Ui::LoginConnectionPages;
    connectionPages->setupUi(connectionStack);
    connectionPages->connectionOkLabel->hide();
    // Where the form had them: after the database type, before the test result.
    ui->verticalLayout_3->insertWidget(ui->verticalLayout_3->indexOf(ui->horizontalFrame), connectionStack);
    QObject::connect(connectionPages->connectButton, &QPushButton::clicked, this, [this] { onBackButtonPressed(); });
    QObject::connect(connectionPages->testConnectionButton, &QPushButton::clicked, this,
                     [this] { testConnection([] {}); });
    return connectionPages;
}

// Composed anew on each call, because the word "version" is translated and the year and the
// override can change. After setVersion("2.0") the English line ends in "version 2.0"; without an
// override it ends in AppConfig's number.
template <typename Form>
QString LoginDialogBase<Form>::getVersionText()
{
    const QString legal = QStringLiteral("\u00a9 2009-%1 Quessel Solutions").arg(QDate::currentDate().year());
    return legal + QStringLiteral(" | ") + common::AppConfig::getProductEditionString() + QLatin1Char(' ')
        + loginText(QT_TRANSLATE_NOOP("LoginDialog", "version")) + QLatin1Char(' ')
        + versionOverride.value_or(common::AppConfig::VersionNumber);
}

template <typename Form>
void LoginDialogBase<Form>::initLanguages()
{
    // The first argument is the value of the login-flag-icon property, not a language code, hence
    // "us" for English.
    addLanguage(QStringLiteral("hu"), QLocale::Hungarian, QStringLiteral("Magyar"));
    addLanguage(QStringLiteral("us"), QLocale::English, QStringLiteral("English"));
}

template <typename Form>
void LoginDialogBase<Form>::addLanguage(const QString& code, QLocale::Language language, const QString& name)
{
    // Checked before a button exists, since createFlagButton reads through currentLanguage and a
    // click on a flag calls languageSetter.
    if (!currentLanguage || !languageSetter)
        throw std::runtime_error("No language manager!");
    // A widget can stand in only one layout, so each language gets two buttons, one per frame.
    // Both carry the same code, by which selectFlag marks them together.
    ui->languageFrame->layout()->addWidget(createFlagButton(code, language, name));
    ui->languageFrame_2->layout()->addWidget(createFlagButton(code, language, name));
}

template <typename Form>
QPushButton* LoginDialogBase<Form>::createFlagButton(const QString& code, QLocale::Language language,
                                                     const QString& name)
{
    auto* button = new QPushButton(this);
    button->setProperty("login-flag-icon", code);
    button->setProperty("login-flag-button", QStringLiteral("true"));
    uihelper::setStyleProperty(button, "login-flag-selected", trueOrFalse(*currentLanguage == language), true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // In a dialog, a push button with auto-default on takes over Return while it has the focus,
    // which would switch the language instead of logging in.
    button->setAutoDefault(false);
    languageFlagButtons.append(button);
    // The second button of a language inserts the same pair again, which leaves one entry.
    languageCodes.insert(language, code);
    QObject::connect(button, &QPushButton::clicked, this, [this, language, code] {
        changeLanguage(language);
        selectFlag(code);
    });
    return button;
}

// Marks the buttons with the given code and clears the others. An empty code clears them all;
// changeLanguage passes one for a language that has no flag, because the map's lookup then yields
// an empty string.
template <typename Form>
void LoginDialogBase<Form>::selectFlag(const QString& code)
{
    for (QWidget* button : qAsConst(languageFlagButtons)) {
        const bool selected = !code.isEmpty() && button->property("login-flag-icon").toString() == code;
        uihelper::setStyleProperty(button, "login-flag-selected", trueOrFalse(selected), true);
    }
}

template <typename Form>
void LoginDialogBase<Form>::showVersion()
{
    ui->loginLevLabel->setText(getVersionText());
    ui->dbchangeLevLabel->setText(ui->loginLevLabel->text());
}

// Switches the language, then renews every text in turn: first the form's own, then those set by
// code, which retranslateUi does not know or would overwrite.
template <typename Form>
void LoginDialogBase<Form>::changeLanguage(QLocale::Language language)
{
    *currentLanguage = language;
    // Comes before anything that translates, so the texts below are looked up after the switch.
    languageSetter(language);
    // retranslateUi can write the form's initial texts over the line edits, so what the user has
    // typed is kept aside and put back.
    const QString username = ui->tfUserName->text();
    const QString password = ui->tfPassword->text();
    ui->retranslateUi(this);
    // Pages not built yet need nothing: setupUi gives them the language current when they are
    // made.
    if (connectionPages)
        connectionPages->retranslateUi(connectionStack);
    ui->tfUserName->setText(username);
    ui->tfPassword->setText(password);
    ui->changeButton->setText(loginText(QT_TRANSLATE_NOOP("LoginDialog", "Change database")));
    ui->recentlyUsedLabel->setText(loginText(QT_TRANSLATE_NOOP("LoginDialog", "Recently used databases")));
    // Built from the stored outcome of the connection rather than from the label, whose text is
    // still in the former language.
    const QString errorText = connectionErrorText(connectionOk, connectionError);
    ui->connectionTestResult->setText(errorText);
    // A message of the window's own takes precedence over the connection error. It is kept as a
    // function, so calling it gives the text in the new language.
    ui->errorLabel->setText(ownMessage ? ownMessage() : errorText);
    showVersion();
    initConnectionWizard();
    selectFlag(languageCodes.value(language));
    updateConnectionNameLabel();
    reloadRecentDatabases();
}

template <typename Form>
void LoginDialogBase<Form>::setVersion(QString version)
{
    // Kept in a member rather than written to the labels alone, so the override survives the
    // showVersion call of a language change.
    versionOverride = version;
    showVersion();
}

// Reads the current screen from the visible frame. isVisible is also false when a parent is
// hidden, so whatever is not clearly one of the two password screens counts as a log-in.
template <typename Form>
void LoginDialogBase<Form>::onReturnKeyPressed()
{
    if (ui->changePasswordLoginFrame->isVisible())
        changePasswordWithToken();
    else if (ui->resetPasswordLoginFrame->isVisible())
        sendPasswordResetToken();
    else
        on_btnLogIn_clicked();
}

template <typename Form>
void LoginDialogBase<Form>::sendPasswordResetToken()
{
    const auto task = authenticationService->resetPassword(ui->tfUserName->text(), ui->tfEmail->text());
    task->onFailed(this, [this](const std::shared_ptr<qorb::common::AsyncTask>& failed) {
        // The exception is taken out of the task now, and the text is made only when the function
        // is called, so it can be made again in another language.
        showMessage([refusal = failed->getStoredException()] { return resetFailureText(refusal); });
    });
    task->onFinished(this, makeTokenSentCallback(this));
    // Comes last, so both handlers are in place before the request is under way.
    runUnderSpinner(task);
}

// tfPassword serves here as the new password and tfPassAgain as its repetition. They are not
// compared in this method: both are sent, and a mismatch comes back as code -51.
template <typename Form>
void LoginDialogBase<Form>::changePasswordWithToken()
{
    const auto task = authenticationService->changeLostPassword(ui->tfToken->text(), ui->tfUserName->text(),
                                                                ui->tfPassword->text(), ui->tfPassAgain->text());
    task->onFailed(this, [this](const std::shared_ptr<qorb::common::AsyncTask>& failed) {
        showMessage([refusal = failed->getStoredException()] { return changeFailureText(refusal); });
    });
    task->onFinished(this, makePasswordChangedCallback(this));
    runUnderSpinner(task);
}

// Turns the log-in form into the token request. The user name stays, as the request needs it
// beside the address. Whatever is hidden here must be shown again by showLoginForm, or it stays
// lost after the way back.
template <typename Form>
void LoginDialogBase<Form>::showPasswordResetForm()
{
    // Equal limits fix the frame at 300 pixels, so its width does not follow the widgets that come
    // and go.
    ui->centerFrame->setMaximumWidth(300);
    ui->centerFrame->setMinimumWidth(300);
    for (QWidget* widget : {static_cast<QWidget*>(ui->passwordLabel), static_cast<QWidget*>(ui->tfPassword),
                            static_cast<QWidget*>(ui->btnForgotPass), static_cast<QWidget*>(ui->loginChangeDbFrame)})
        widget->hide();
    for (QWidget* widget : {static_cast<QWidget*>(ui->emailLabel), static_cast<QWidget*>(ui->tfEmail),
                            static_cast<QWidget*>(ui->resetPasswordLoginFrame)})
        widget->show();
    ui->resetPasswordButton->setDefault(true);
    showMessage({});
    // The address is typed next; the focus, on the button just hidden, would pass to a language flag.
    ui->tfEmail->setFocus(Qt::OtherFocusReason);
}

// The way back from both password screens, through either switch button. It does not ask which one
// was open but hides the widgets of both, which does nothing to those already hidden. Typed texts
// are left as they are.
template <typename Form>
void LoginDialogBase<Form>::showLoginForm()
{
    ui->centerFrame->setMaximumWidth(300);
    ui->centerFrame->setMinimumWidth(300);
    for (QWidget* widget : {static_cast<QWidget*>(ui->emailLabel), static_cast<QWidget*>(ui->tfEmail),
                            static_cast<QWidget*>(ui->resetPasswordLoginFrame),
                            static_cast<QWidget*>(ui->passAgainLabel), static_cast<QWidget*>(ui->tfPassAgain),
                            static_cast<QWidget*>(ui->tokenLabel), static_cast<QWidget*>(ui->tfToken)})
        widget->hide();
    for (QWidget* widget : {static_cast<QWidget*>(ui->passwordLabel), static_cast<QWidget*>(ui->tfPassword),
                            static_cast<QWidget*>(ui->loginChangeDbFrame), static_cast<QWidget*>(ui->btnForgotPass)})
        widget->show();
    // Until this frame is hidden, onReturnKeyPressed would still send a password change, as it
    // tests this frame first.
    ui->changePasswordLoginFrame->hide();
    ui->btnLogIn->setDefault(true);
    showMessage({});
}

// clang-format off
template <typename Form> QBoxLayout* LoginDialogBase<Form>::getConnectionDetailsLayout() { return ui->verticalLayout_3; }
template <typename Form> QStackedWidget* LoginDialogBase<Form>::getMainStackedWidget() { return ui->stackedWidget; }
// The stack pointer is null until the pages are made, so they are made before it is read.
template <typename Form> QStackedWidget* LoginDialogBase<Form>::getConnectionStackedWidget() { madeConnectionPages(); return connectionStack; }
template <typename Form> QListWidget* LoginDialogBase<Form>::getRecentDatabasesList() { return ui->recentDatabasesList; }
template <typename Form> QLabel* LoginDialogBase<Form>::getErrorLabel() { return ui->errorLabel; }
template <typename Form> QLabel* LoginDialogBase<Form>::getConnectionTestResultLabel() { return ui->connectionTestResult; }
template <typename Form> QLabel* LoginDialogBase<Form>::getConnectionOkLabel() { return madeConnectionPages()->connectionOkLabel; }
template <typename Form> QLabel* LoginDialogBase<Form>::getConnectionNameLabel() { return ui->connectionName; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getUsernameEdit() { return ui->tfUserName; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPasswordEdit() { return ui->tfPassword; }
// This and the three other PostgreSQL fields live on the pages built on demand, not on the main
// form, and so does the label of getConnectionOkLabel.
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgHostEdit() { return madeConnectionPages()->pgHostEdit; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgDatabaseEdit() { return madeConnectionPages()->pgDatabaseEdit; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgUsernameEdit() { return madeConnectionPages()->pgUsernameEdit; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgPasswordEdit() { return madeConnectionPages()->pgPasswordEdit; }
template <typename Form> QRadioButton* LoginDialogBase<Form>::getPgsqlRadioButton() { return ui->pgsqlRadioButton; }
template <typename Form> QRadioButton* LoginDialogBase<Form>::getSqliteRadioButton() { return ui->sqliteRadioButton; }
template <typename Form> QPushButton* LoginDialogBase<Form>::getChangeButton() { return ui->changeButton; }
template <typename Form> QPushButton* LoginDialogBase<Form>::getForgotPasswordButton() { return ui->btnForgotPass; }
// clang-format on

template class LoginDialogBase<Ui::VexaLoginDialog>;

} // namespace sarvik::client
