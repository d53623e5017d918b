#pragma once

#include "dialogs/AbstractAddUserDialog.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantList>

class QLabel;

namespace sarvik::client {

// The user dialog over a generated form: the widgets, loading the user into
// them, the validation rules and writing them back for the save. Form is a
// uic class with the object names of Ui::AddUserDialogVexa. Its texts are
// translated in the context "AddUserDialog", named at each call: lupdate
// cannot tell a template's members' context.
template <typename Form>
class AddUserDialogBase : public AbstractAddUserDialog
{
public:
    AddUserDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IUploadFileService> uploadFileService,
                      std::shared_ptr<common::IUsersAPIService> usersApiService,
                      std::shared_ptr<common::IMonitorAPIService> monitorApiService,
                      std::shared_ptr<common::IGetCardService> getCardService,
                      std::shared_ptr<common::ISerialPortService> serialPortService,
                      const QMap<QString, QVariant>& pageArgs);
    ~AddUserDialogBase() override;

    virtual void setNameSwapped(bool swapped);
    bool uploadImmediatelyChecked() const;

protected:
    void initUi() override;
    void initPhoto() override;
    void enableNextButton() override;
    void disableNextButton() override;
    void clearAccessGroupItems() override;
    void clearDepartmentItems() override;
    void clearGenderItems() override;
    void clearLanguageItems() override;
    void addAccessGroupItem(const QString& text, const QVariant& data) override;
    void addDepartmentItem(const QString& text, const QVariant& data) override;
    void addGenderItem(const QString& text, const QVariant& data) override;
    void addLanguageItem(const QString& text, const QVariant& data) override;
    void applyUiToUser() override;
    UserPersistData collectPersistData() override;
    std::optional<QByteArray> photoData() override;
    bool isUploadImmediately() override;
    QLabel* getValidationLabel() override;
    void setSaveButtonsEnabled(bool enabled) override;
    // Closing a changed form asks first.
    bool rejecting() override;

    Form* ui;
    // The form's widgets exist only once initUi has set it up.
    bool formBuilt = false;
    bool nameSwapped = false;

private:
    void initStyles();
    void initActivateButton();
    void updateActivePresentation();
    void initNameFields();
    void initCardTable();
    void initButtons();
    void loadUser();
    void loadAdditionalFields();
    void loadValidity();
    void initNewUserDefaults();
    void addValidationRules();
    void applyPrivileges();
    void addRevertButtons();
    void toggleAdditionalInfo();
    void onUndefinedToggled(bool checked);
    void updateDisplayName();
    QString nameFormat() const;
    QString generatedName() const;
    void applyNames();
    void applyAdditionalFields();
    void applyValidity();
    void applyAccessGroup();
    void applyDepartment();
    void applyCards();
    bool mayUpload() const;
    // The fields the operator edits, read-only without the right to.
    QList<QWidget*> editableInputs() const;
    QVariantList formValues() const;
    bool formChanged();

    QString lastGeneratedDisplayName;
    int additionalInfoHeight = 0;
    // The form as loaded.
    QVariantList loadedValues;
};

} // namespace sarvik::client
