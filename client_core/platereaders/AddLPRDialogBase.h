#pragma once

#include "porvane_client_core_export.h"
#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAddLPRDialogBase.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QMap>

#include <memory>

namespace sarvik::common {
class ISettingsAPIService;
}

namespace sarvik::db {
class Reader;
class Truck_LPR;
} // namespace sarvik::db

namespace sarvik::client {

class LPRReaderWidgetBase;

namespace Ui {
class AddLPRDialogBase;
}

// Adds or edits one number-plate recognizer ("truckLPRId": 0 or less for a
// new one): name, type, address, ports (for a recognizer with ports of its
// own), 1 to 8 channels (one for a shared data port) with a channel widget
// each, which the derived class makes. It checks names, the address, ports
// and channels, holds Write locks on all recognizers and readers, and saves
// the recognizer, its channels and their links as one data set.
class PORVANE_CLIENT_CORE_EXPORT AddLPRDialogBase
    : public DialogBase,
      public sarvik::common::ITypedDialogBase<sarvik::common::IAddLPRDialogBase,
                                              sarvik::common::details::IAddLPRDialogBaseMeta>
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IAddLPRDialogBase)

public:
    ~AddLPRDialogBase() override;

protected:
    AddLPRDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<common::ISettingsAPIService> settingsService,
                     const QMap<QString, QVariant>& pageArgs, QWidget* parent);

    // The channel widget of the channel (from 1), initialised with the
    // dialog's entity manager, lpr and the number.
    virtual LPRReaderWidgetBase* createReaderWidget(int channelNumber) = 0;
    // Whether a channel of the access mode may hold that many readers; the base takes any.
    virtual bool checkDetailsReaderNum(int accessMode, int readerCount);

    void addLocks() override;
    TaskPtr loadData() override;
    void initModels() override;
    void initUi() override;
    TaskPtr persist() override;
    bool accepting() override;
    QLabel* getValidationLabel() override;

    void addSelector(int channelNumber);
    void removeSelector();
    void handleChannelCountChange();
    void initEditingLPR();
    void initStyles();
    void addValidationRules();

    std::shared_ptr<common::ISettingsAPIService> settingsService;
    Ui::AddLPRDialogBase* ui;
    bool exclusiveReadersPerAccessMode = true;
    int truckLPRId = -1;
    std::shared_ptr<db::Truck_LPR> lpr;
    QMap<int, LPRReaderWidgetBase*> selectors;

private:
    void onTypeChanged(int index);
    void removeReaderFromOtherChannels(LPRReaderWidgetBase* from, std::shared_ptr<db::Reader> reader, int accessMode);
    bool isPortUsed(int port, const QList<std::shared_ptr<db::Truck_LPR>>& others) const;
};

} // namespace sarvik::client
