#include "login/LoginDialogBase.h"

#include "ui_VexaLoginDialog.h"

#include "helpers/uihelper.h"

#include "sarvik/common/AppConfig.h"

#include <QDate>
#include <QLoggingCategory>
#include <QStyle>

#include <stdexcept>

namespace sarvik::client {

namespace {
Q_LOGGING_CATEGORY(loginWindowLog, "sarvik.client.login")

QString loginText(const char* text)
{
    return QCoreApplication::translate("LoginDialog", text);
}

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->ensurePolished();
}
} // namespace

template <typename Form>
LoginDialogBase<Form>::LoginDialogBase(QLocale::Language* currentLanguage,
                                       std::function<void(QLocale::Language)> languageSetter)
    : AbstractLoginDialog(currentLanguage, std::move(languageSetter)), ui(new Form)
{
}

template <typename Form>
LoginDialogBase<Form>::~LoginDialogBase()
{
    delete ui;
}

template <typename Form>
void LoginDialogBase<Form>::initUi()
{
    ui->setupUi(this);
    qCDebug(loginWindowLog) << "AbstractLoginDialog::initUi";
    ui->page1->setObjectName(QStringLiteral("loginDialog"));
    ui->page2->setObjectName(QStringLiteral("dbChangeDialog"));
    ui->btnForgotPass->setCursor(Qt::PointingHandCursor);
    setWindowFlags(Qt::WindowCloseButtonHint);
    ui->changeButton->setText(loginText("Change database"));
    ui->recentlyUsedLabel->setText(loginText("Recently used databases"));
    ui->connectionOkLabel->hide();
    showVersion();
    initLanguages();
    for (QWidget* widget : {static_cast<QWidget*>(ui->emailLabel), static_cast<QWidget*>(ui->tfEmail),
                            static_cast<QWidget*>(ui->passAgainLabel), static_cast<QWidget*>(ui->tfPassAgain),
                            static_cast<QWidget*>(ui->tokenLabel), static_cast<QWidget*>(ui->tfToken),
                            static_cast<QWidget*>(ui->resetPasswordLoginFrame),
                            static_cast<QWidget*>(ui->changePasswordLoginFrame)})
        widget->hide();
    QObject::connect(ui->connectButton, &QPushButton::clicked, this, [this] { onBackButtonPressed(); });
    QObject::connect(ui->changeButton, &QPushButton::clicked, this, [this] { onChangeDatabaseButtonClicked(); });
    uihelper::setRetainSizeWhenHiddenOnWidget(ui->connectionTestResult, true);
    ui->connectionTestResult->hide();
    QObject::connect(ui->testConnectionButton, &QPushButton::clicked, this, [this] { testConnection([] {}); });
    QObject::connect(ui->recentDatabasesList, &QListWidget::itemSelectionChanged, this,
                     [this] { recentListSelectionHandler(); });
    QObject::connect(ui->recentDatabasesList, &QListWidget::doubleClicked, this, [this](const QModelIndex& index) {
        ui->recentDatabasesList->selectionModel()->select(index, QItemSelectionModel::Select);
        onBackButtonPressed();
    });
    QObject::connect(ui->resetPasswordButton, &QPushButton::clicked, this, [this] { sendPasswordResetToken(); });
    QObject::connect(ui->changePasswordBtn, &QPushButton::clicked, this, [this] { changePasswordWithToken(); });
    QObject::connect(ui->switchToLoginButton, &QPushButton::clicked, this, [this] { showLoginForm(); });
    QObject::connect(ui->switchToLoginButton2, &QPushButton::clicked, this, [this] { showLoginForm(); });
    reloadRecentDatabases();
    ui->sqliteRadioButton->click();
    ui->btnForgotPass->hide();
    ui->tfUserName->setFocus();
    updateConnectionNameLabel();
    for (QWidget* widget : {static_cast<QWidget*>(ui->dbConnDetails), static_cast<QWidget*>(ui->stackedWidget_2),
                            static_cast<QWidget*>(ui->changeDbTypeLabel),
                            static_cast<QWidget*>(ui->radioButtonsFrame)})
        widget->hide();
    initConnectionWizard();
}

template <typename Form>
QString LoginDialogBase<Form>::getVersionText()
{
    const QString legal = QStringLiteral("\u00a9 2009-%1 Quessel Solutions").arg(QDate::currentDate().year());
    return legal + QStringLiteral(" | ") + common::AppConfig::getProductEditionString() + QLatin1Char(' ')
        + loginText("version") + QLatin1Char(' ') + versionOverride.value_or(common::AppConfig::VersionNumber);
}

template <typename Form>
void LoginDialogBase<Form>::initLanguages()
{
    addLanguage(QStringLiteral("hu"), QLocale::Hungarian, QStringLiteral("Magyar"));
    addLanguage(QStringLiteral("us"), QLocale::English, QStringLiteral("English"));
}

template <typename Form>
void LoginDialogBase<Form>::addLanguage(const QString& code, QLocale::Language language, const QString& name)
{
    if (!currentLanguage || !languageSetter)
        throw std::runtime_error("No language manager!");
    ui->languageFrame->layout()->addWidget(createFlagButton(code, language, name));
    ui->languageFrame_2->layout()->addWidget(createFlagButton(code, language, name));
}

template <typename Form>
QPushButton* LoginDialogBase<Form>::createFlagButton(const QString& code, QLocale::Language language,
                                                     const QString& name)
{
    auto* button = new QPushButton(this);
    button->setProperty("login-flag-selected",
                        *currentLanguage == language ? QStringLiteral("true") : QStringLiteral("false"));
    button->setProperty("login-flag-icon", code);
    button->setProperty("login-flag-button", QStringLiteral("true"));
    repolish(button);
    button->setToolTip(name);
    button->setAccessibleName(name);
    languageFlagButtons.append(button);
    languageCodes.insert(language, code);
    QObject::connect(button, &QPushButton::clicked, this, [this, language, code] {
        changeLanguage(language);
        selectFlag(code);
    });
    return button;
}

template <typename Form>
void LoginDialogBase<Form>::selectFlag(const QString& code)
{
    for (QWidget* button : qAsConst(languageFlagButtons)) {
        const bool selected = !code.isEmpty() && button->property("login-flag-icon").toString() == code;
        button->setProperty("login-flag-selected", selected ? QStringLiteral("true") : QStringLiteral("false"));
        repolish(button);
    }
}

template <typename Form>
void LoginDialogBase<Form>::showVersion()
{
    ui->loginLevLabel->setText(getVersionText());
    ui->dbchangeLevLabel->setText(ui->loginLevLabel->text());
}

template <typename Form>
void LoginDialogBase<Form>::changeLanguage(QLocale::Language language)
{
    *currentLanguage = language;
    languageSetter(language);
    const QString username = ui->tfUserName->text();
    const QString password = ui->tfPassword->text();
    ui->retranslateUi(this);
    ui->tfUserName->setText(username);
    ui->tfPassword->setText(password);
    ui->changeButton->setText(loginText("Change database"));
    ui->recentlyUsedLabel->setText(loginText("Recently used databases"));
    const QString errorText = connectionErrorText(connectionOk, connectionError);
    ui->connectionTestResult->setText(errorText);
    ui->errorLabel->setText(errorText);
    showVersion();
    initConnectionWizard();
    selectFlag(languageCodes.value(language));
    updateConnectionNameLabel();
}

template <typename Form>
void LoginDialogBase<Form>::setVersion(QString version)
{
    versionOverride = version;
    showVersion();
}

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
}

template <typename Form>
void LoginDialogBase<Form>::changePasswordWithToken()
{
}

template <typename Form>
void LoginDialogBase<Form>::showLoginForm()
{
}

// clang-format off
template <typename Form> QBoxLayout* LoginDialogBase<Form>::getConnectionDetailsLayout() { return ui->verticalLayout_3; }
template <typename Form> QStackedWidget* LoginDialogBase<Form>::getMainStackedWidget() { return ui->stackedWidget; }
template <typename Form> QStackedWidget* LoginDialogBase<Form>::getConnectionStackedWidget() { return ui->stackedWidget_2; }
template <typename Form> QListWidget* LoginDialogBase<Form>::getRecentDatabasesList() { return ui->recentDatabasesList; }
template <typename Form> QLabel* LoginDialogBase<Form>::getErrorLabel() { return ui->errorLabel; }
template <typename Form> QLabel* LoginDialogBase<Form>::getConnectionTestResultLabel() { return ui->connectionTestResult; }
template <typename Form> QLabel* LoginDialogBase<Form>::getConnectionOkLabel() { return ui->connectionOkLabel; }
template <typename Form> QLabel* LoginDialogBase<Form>::getConnectionNameLabel() { return ui->connectionName; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getUsernameEdit() { return ui->tfUserName; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPasswordEdit() { return ui->tfPassword; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgHostEdit() { return ui->pgHostEdit; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgDatabaseEdit() { return ui->pgDatabaseEdit; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgUsernameEdit() { return ui->pgUsernameEdit; }
template <typename Form> QLineEdit* LoginDialogBase<Form>::getPgPasswordEdit() { return ui->pgPasswordEdit; }
template <typename Form> QRadioButton* LoginDialogBase<Form>::getPgsqlRadioButton() { return ui->pgsqlRadioButton; }
template <typename Form> QRadioButton* LoginDialogBase<Form>::getSqliteRadioButton() { return ui->sqliteRadioButton; }
template <typename Form> QPushButton* LoginDialogBase<Form>::getChangeButton() { return ui->changeButton; }
// clang-format on

template class LoginDialogBase<Ui::VexaLoginDialog>;

} // namespace sarvik::client
