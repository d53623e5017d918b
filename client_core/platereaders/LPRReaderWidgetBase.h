#pragma once

#include "porvane_client_core_export.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class Reader;
class Truck_LPR;
class Truck_LPRChannel;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class LPRReaderWidgetBase;
}

// One channel of a number-plate recognizer in the recognizer's dialog: its
// name, its access mode (the detail selector, which the derived class fills)
// and the readers it serves, checked among all readers. It edits the
// recognizer's channel of its number, which it creates when there is none.
class PORVANE_CLIENT_CORE_EXPORT LPRReaderWidgetBase : public QWidget
{
    Q_OBJECT

public:
    explicit LPRReaderWidgetBase(QWidget* parent = nullptr);
    ~LPRReaderWidgetBase() override;

    // Once, right after construction; channelNumber counts from 1.
    void init(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::Truck_LPR> lpr, int channelNumber);
    int getCheckedReaderCount() const;
    // Removes the channel entity from its store.
    void removeChannel();
    void setReaderChecked(std::shared_ptr<db::Reader> reader, bool checked);

    // 0: no valid access mode.
    virtual int getAccessMode() = 0;

signals:
    // The derived class asks the dialog to uncheck the reader on its other channels.
    void removeReaderFromOtherChannels(std::shared_ptr<sarvik::db::Reader> reader, int accessMode);

protected:
    virtual void initDerived();
    virtual void readersCheckedChanged() = 0;
    virtual void detailChanged(int index) = 0;
    // Adds the selectable access modes with addDetailSelectorData.
    virtual void fillDetailSelector() = 0;

    void addDetailSelectorData(int value, const QString& text);
    QVariant getDetailSelectorData() const;

    Ui::LPRReaderWidgetBase* ui;
    core::CheckableEntityModel* readersModel = nullptr;
    core::EntitySelector* readerSelector = nullptr;
    std::shared_ptr<db::Truck_LPRChannel> channel;

private slots:
    void onCheckedChanged();
    void onDetailChanged(int index);
};

} // namespace sarvik::client
