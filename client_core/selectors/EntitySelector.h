#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelItem.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QListView;
class QPushButton;

namespace sarvik::client {
class InfoButton;
class PopupWidget;
} // namespace sarvik::client

namespace sarvik::client::core {

class CheckableEntityModel;
class EntitySelectorProxyModel;

namespace Ui {
class EntitySelector;
}

// Picks entities out of a checkable entity model: a header with the title
// and the count, a search field completing any row, a browse popup over the
// whole tree and, by layout, a list of the picked rows. The picked set is
// the model's check state and nothing else; the selector keeps none.
class PORVANE_CLIENT_CORE_EXPORT EntitySelector : public QWidget
{
    Q_OBJECT

public:
    enum Layout {
        NoSelectionList = 0,
        WithSelectionList = 1,
        FixedSelectionList = 2,
        WithPopupSelectionList = 3,
    };
    Q_ENUM(Layout)

    using Sorter = std::function<int(EntityModelItem*, EntityModelItem*)>;
    using ChangeOrderFn = std::function<void(EntityModelItem*, EntityModelItem*)>;
    using RebuildFn = std::function<void()>;
    using SettingsWidgetFactory = std::function<QWidget*(QWidget*)>;

    // Stops both proxies from following the model while it lives; each
    // rebuilds once when it dies.
    class PORVANE_CLIENT_CORE_EXPORT ProxyPauseLock
    {
    public:
        explicit ProxyPauseLock(EntitySelector* selector);
        ProxyPauseLock(const ProxyPauseLock&) = delete;
        ProxyPauseLock& operator=(const ProxyPauseLock& other);
        ~ProxyPauseLock();

    private:
        QPointer<EntitySelector> selector;
    };

    // The model is not owned and must outlive the selector.
    EntitySelector(CheckableEntityModel* model, const QString& title, Layout layout, QWidget* parent = nullptr);
    ~EntitySelector() override;

    CheckableEntityModel* model() const;
    QPushButton* getEntityBrowserButton() const;
    std::unique_ptr<ProxyPauseLock> lockProxyModels();

    void setAsFilter(bool filter);
    void setEmptyText(const QString& text);
    void setName(const QString& text);
    void setInfoButtonText(const QString& text);

    // The order of the picked rows is the caller's: the sorter compares two
    // rows, the change function exchanges two, the rebuild function
    // recomputes the order before the list is re-sorted.
    void setSelectionListSortable(Sorter sorter, ChangeOrderFn changeOrder, RebuildFn rebuild);
    void rebuildSortableList();

    void setupSettingsWidget(const QString& text, SettingsWidgetFactory factory, int width, int height);

Q_SIGNALS:
    void itemOrderChanged(EntityModelItem* first, EntityModelItem* second);
    void popupChanged(bool isPopupVisible);

private Q_SLOTS:
    void onBrowseClicked();
    void onClearClicked();
    void onSelected();
    void onCompleterActivated(const QModelIndex& index);
    void onCheckChanged();
    void onRemoveOperation(const QModelIndex& index);

private:
    void onListPopupButtonClicked();
    void onSettingsPopupButtonClicked();
    bool popupIsVisible() const;
    void setPopupIsVisible(bool visible);
    void afterPopupShown(PopupWidget* popup);

    void initNoSelectionListLayout();
    void initWithSelectionListLayout();
    void initFixedSelectionListLayout();
    void initWithPopupSelectionListLayout();
    void initSelectionList(QListView* view);
    void initSortableList(QListView* view);
    void installSortOrder();
    void moveRow(const QModelIndex& index, int step);
    void exchange(const QModelIndex& clicked, const QModelIndex& neighbour);

    Ui::EntitySelector* ui;
    CheckableEntityModel* entityModel;
    EntitySelectorProxyModel* allItemsProxy = nullptr;
    EntitySelectorProxyModel* checkedItemsProxy = nullptr;
    Sorter sorter;
    ChangeOrderFn changeOrderFn;
    RebuildFn rebuildFn;
    SettingsWidgetFactory settingsWidgetFactory;
    int settingsPopupWidth = 0;
    int settingsPopupHeight = 0;
    bool popupVisible = false;
    bool sortable = false;
    QString emptyText;
    int popupWidth = 400;
    int popupHeight = 600;
    InfoButton* infoButton = nullptr;
};

} // namespace sarvik::client::core
