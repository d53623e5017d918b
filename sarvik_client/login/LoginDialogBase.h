#pragma once

#include "login/AbstractLoginDialog.h"

#include <QMap>

namespace sarvik::client {

namespace Ui {
class LoginConnectionPages;
} // namespace Ui

// The window around the log-in logic, over its generated form: the accessors,
// the language flags, the version line and the forgotten-password screens.
// Instantiated for the program's one form in LoginDialogBase.cpp.
template <typename Form>
class LoginDialogBase : public AbstractLoginDialog
{
public:
    LoginDialogBase(Services services, QLocale::Language* currentLanguage,
                    std::function<void(QLocale::Language)> languageSetter);
    ~LoginDialogBase() override;

    void changeLanguage(QLocale::Language language) override;
    void setVersion(QString version) override;

    QBoxLayout* getConnectionDetailsLayout() override;
    QStackedWidget* getMainStackedWidget() override;
    QStackedWidget* getConnectionStackedWidget() override;
    QListWidget* getRecentDatabasesList() override;
    QLabel* getErrorLabel() override;
    QLabel* getConnectionTestResultLabel() override;
    QLabel* getConnectionOkLabel() override;
    QLabel* getConnectionNameLabel() override;
    QLineEdit* getUsernameEdit() override;
    QLineEdit* getPasswordEdit() override;
    QLineEdit* getPgHostEdit() override;
    QLineEdit* getPgDatabaseEdit() override;
    QLineEdit* getPgUsernameEdit() override;
    QLineEdit* getPgPasswordEdit() override;
    QRadioButton* getPgsqlRadioButton() override;
    QRadioButton* getSqliteRadioButton() override;
    QPushButton* getChangeButton() override;
    QPushButton* getForgotPasswordButton() override;

    void onReturnKeyPressed() override;

    // Forgotten password: ask for a token by e-mail, then set the password
    // with it; showLoginForm returns to the plain form.
    void sendPasswordResetToken();
    void changePasswordWithToken();
    void showLoginForm();
    // The token request: user name and e-mail address.
    void showPasswordResetForm();

    // The form, for the callbacks that work on its widgets.
    Form* form() const { return ui; }

protected:
    void showEvent(QShowEvent* event) override;
    virtual void initUi();
    virtual QString getVersionText();
    virtual void initLanguages();
    void addLanguage(const QString& code, QLocale::Language language, const QString& name);

private:
    QPushButton* createFlagButton(const QString& code, QLocale::Language language, const QString& name);
    void selectFlag(const QString& code);
    void showVersion();
    // Styles the log-in page's pictures (background, logo) once the page is
    // first on the screen: a window that opens on the selector never renders them.
    void styleLoginPageWhenSeen();
    // The selector's hidden connection pages, built when first reached: the
    // connection wizard stands in for them on the screen.
    Ui::LoginConnectionPages* madeConnectionPages();

    Form* const ui;
    Ui::LoginConnectionPages* connectionPages = nullptr;
    QStackedWidget* connectionStack = nullptr;
    QMap<QLocale::Language, QString> languageCodes;
};

} // namespace sarvik::client
