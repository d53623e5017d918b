#pragma once

#include "dialogs/AbstractPublishCardDialog.h"

#include <QRegExp>

class QLabel;

namespace sarvik::client {

// The publish card dialog over a generated form: which widgets each context
// shows, filling the form from the person, the guest type box, writing the
// form back before the save and the field rules. Form is a uic class with
// the object names of Ui::PublishCardDialog. Its texts are translated in
// the contexts "PublishCardDialog" and "PublishCardDialogBase", named at
// each call: lupdate cannot tell a template's members' context.
template <typename Form>
class PublishCardDialogBase : public AbstractPublishCardDialog
{
public:
    PublishCardDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                          std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<common::IMonitorAPIService> monitorService,
                          std::shared_ptr<common::IUsersAPIService> usersService,
                          std::shared_ptr<common::IUploadFileService> uploadFileService,
                          std::shared_ptr<common::IUploadAPIService> uploadService,
                          std::shared_ptr<common::IGetCardService> getCardService,
                          std::shared_ptr<common::ISerialPortService> serialPortService, PublishContext context,
                          const QMap<QString, QVariant>& args);
    ~PublishCardDialogBase() override;

protected:
    void initUi() override;
    QLabel* getValidationLabel() override;

    void setNoCardsLabelVisible(bool visible) override;
    void addCardRowWidget(QWidget* widget) override;
    int cardRowWidgetIndex(QWidget* widget) override;
    void insertCardRowWidget(int index, QWidget* widget) override;
    void refreshForm() override;
    int selectedUserId() override;
    void setRemainingEntriesText(const QString& text) override;
    void setRemainingEntriesVisible(bool visible) override;
    int guestTypeIndex() override;
    void setGuestTypeIndex(int index) override;
    QVariant guestTypeData() override;
    void setImage(const QImage& image) override;
    QString licensePlateText() override;
    QString displayNameText() override;
    bool uploadImmediately() override;
    void saveFormIntoUser() override;
    ImageLabel* imageLabel() override;
    bool sendWelcomeEmail() override;
    bool generateQrCode() override;
    void setGenerateQrCode(bool generate) override;
    bool activateUser() override;
    void setActivateUser(bool activate) override;
    int selectedEscortId() override;

    virtual bool escortSelectionEnabled();
    virtual void addValidationRules();

    Form* ui;
    QRegExp licensePlatePattern;

private:
    void initStyles();
    void initSaveAndContinue();
    void initGuestTypes();
    void initImage();
    void initNameFields();
    void initSelection();
    void initCardSelector();
    void initPermissions();
    void initDefaults();
    void initEmailAndQrCode();
    void onNameChanged();
    void onGuestTypeIndexChanged();
    void onQrCodeToggled(bool checked);
    void fillPersonalData();
    void fillGuestType();
    void fillCards();
    void selectTypeItem(const std::shared_ptr<db::GuestType>& guestType, const std::shared_ptr<db::TicketRule>& rule);
    void selectUser(int id);
    void saveCompany();
    QString nameFormat() const;
    bool mayViewPin() const;
    bool formBuilt = false;
};

} // namespace sarvik::client
