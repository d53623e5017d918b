#pragma once

#include "porvane_client_core_export.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QAbstractItemView;

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

class DetailViewBase;
class PlaceholderTutorial;

namespace Ui {
class MasterDetailView;
}

// A master selector (list or tree over any model) beside a detail view.
// Every change of the master selection becomes masterSelected; the owner
// hands the selected entity to the detail view's setMaster. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT MasterDetailView : public QWidget
{
    Q_OBJECT

public:
    enum MasterSide { Right = 0, Left = 1 };
    enum MasterView { List = 0, Tree = 1 };

    // The model is not owned; the detail view becomes a child of the details
    // wrapper.
    MasterDetailView(QAbstractItemModel* model, DetailViewBase* detailView, MasterSide masterSide,
                     MasterView masterView, QWidget* parent = nullptr);
    ~MasterDetailView() override;

    void selectMaster(const QModelIndex& index);
    // The model must be a core::EntityModel, else std::runtime_error.
    void selectMaster(std::shared_ptr<db::Entity> entity);
    void setMasterHeader(QString text);
    // Meant to be called once; the placeholder hides at the first selection.
    void setPlaceholderTutorial(QString infoText, QString infoImage);
    PlaceholderTutorial* getPlacerholderWidget();
    void hideMasterSelector(bool hide);

    QAbstractItemView* getMastersView();
    QWidget* getTopWrapper();
    QWidget* getLeftWrapper();
    QWidget* getRightWrapper();
    QWidget* getDetailsWrapper();

public Q_SLOTS:
    virtual void initUi();
    virtual void setListSelectable(bool selectable);

protected Q_SLOTS:
    // Deletes the current detail view; the new one is not put in any layout.
    virtual void replaceDetailView(DetailViewBase* view);

Q_SIGNALS:
    void masterSelected(const QModelIndex& index);
    void viewInitialized();

private Q_SLOTS:
    void onTreeSelectionChanged();

private:
    Ui::MasterDetailView* ui;
    PlaceholderTutorial* placeholder = nullptr;
    const MasterSide masterSide;
    const MasterView masterView;
    QAbstractItemView* mastersView = nullptr;
    QAbstractItemModel* model;
    DetailViewBase* detailView;
};

} // namespace sarvik::client
