#pragma once

#include "porvane_client_core_export.h"

#include "helpers/uihelper.h"
#include "widgets/DecoratedTableDelegate.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QModelIndex>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QAbstractItemView;
class QSortFilterProxyModel;

namespace sarvik::client {

// Gives every row of a view's column its own operation controls (buttons,
// check boxes, markers, information buttons, user card icons) in a
// persistent editor, right-aligned, one of them optionally at the left.
// The kind of control follows from the operation; using one emits
// operationCalled and the page does the work. The delegate knows the source
// model and the sort/filter proxies between it and the view (from the
// source side), keys its controls by source index and so survives sorting
// and filtering.
class PORVANE_CLIENT_CORE_EXPORT OperationsDelegate : public DecoratedTableDelegate
{
    Q_OBJECT

public:
    using Proxies = QList<std::shared_ptr<QSortFilterProxyModel>>;
    // True for a source row that gets no controls.
    using NoOperationsPredicate = std::function<bool(const QModelIndex&)>;
    using ManipulateWidgetFunction = std::function<void(const QModelIndex&, QWidget*)>;
    using MarkerCondition = std::function<bool(uihelper::Menu, const QModelIndex&)>;
    using MarkerText = std::function<QString(uihelper::Menu, const QModelIndex&)>;

    OperationsDelegate(std::shared_ptr<QAbstractItemModel> model, Proxies proxies, QObject* parent,
                       NoOperationsPredicate noOperations);
    // A null proxy is left out.
    OperationsDelegate(std::shared_ptr<QAbstractItemModel> model, const std::shared_ptr<QSortFilterProxyModel>& proxy,
                       QObject* parent, NoOperationsPredicate noOperations);
    ~OperationsDelegate() override;

    // Installs the delegate on the column and gives every row its controls;
    // the operations add to those set before.
    void setupForView(QAbstractItemView* view, int column, std::initializer_list<uihelper::Menu> operations,
                      std::optional<uihelper::Menu> operationOnTheLeft = std::nullopt);
    void addOperations(std::initializer_list<uihelper::Menu> operations);
    void setOperationOnTheLeft(std::optional<uihelper::Menu> operation);

    // Rebuilds every row's controls, unless updates are disabled.
    void updateOperations();
    void enableUpdates();
    void disableUpdates();

    QWidget* findOperationControl(const QModelIndex& viewIndex, uihelper::Menu operation) const;
    // By source row and column.
    QWidget* findOperationControl(int row, int column, uihelper::Menu operation) const;

    std::shared_ptr<QAbstractItemModel> getModel() const { return model; }
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const;
    QModelIndex mapToSource(const QModelIndex& viewIndex) const;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const;
    void disconnectSignals();

    void setManipulateWidgetDelegate(ManipulateWidgetFunction function);
    void setMarkerCondition(MarkerCondition condition);
    void setMarkerIcon(MarkerText icon);
    void setMarkerTooltip(MarkerText toolTip);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

Q_SIGNALS:
    // The index is the row's view index at the time of the call.
    // Spelled out in full, so that queued connections and spies find the
    // registered type.
    void operationCalled(sarvik::client::uihelper::Menu operation, QModelIndex index,
                         QMap<QString, QVariant> parameters = QMap<QString, QVariant>());
    void widgetSizeChanged(QSize size);

public Q_SLOTS:
    void setControlVisibility(const QModelIndex& index, uihelper::Menu operation, bool visible);
    void enableControl(const QModelIndex& index, uihelper::Menu operation);
    void disableControl(const QModelIndex& index, uihelper::Menu operation);
    void showControl(const QModelIndex& index, uihelper::Menu operation);
    void showControl(int row, int column, uihelper::Menu operation);
    void hideControl(const QModelIndex& index, uihelper::Menu operation);
    void hideControl(int row, int column, uihelper::Menu operation);
    void setCheckBoxChecked(const QModelIndex& index, uihelper::Menu operation, bool checked);

protected Q_SLOTS:
    // Opens the editor of the source index's row.
    void onEntityAdded(const QModelIndex& index);

protected:
    int additionalRightPadding(const QModelIndex& index) const override;
    bool forceDecorationIcon(const QModelIndex& index) const override;
    // Null for an operation without a control, or one the row does not show.
    QWidget* createControl(uihelper::Menu operation, QWidget* parent, const QModelIndex& viewIndex) const;

private:
    QWidget* createButton(uihelper::Menu operation, QWidget* parent, const QPersistentModelIndex& index) const;
    QWidget* createCheckBox(uihelper::Menu operation, QWidget* parent, const QPersistentModelIndex& index,
                            const QString& text) const;
    QWidget* createDefaultCheckBox(QWidget* parent, const QPersistentModelIndex& index) const;
    QWidget* createMarker(uihelper::Menu operation, QWidget* parent, const QModelIndex& index) const;
    QWidget* createLabel(uihelper::Menu operation, QWidget* parent, const char* kind) const;
    QWidget* createInfoButton(QWidget* parent, const QModelIndex& index, int role, bool warning) const;
    QWidget* createUserCardIcon(QWidget* parent, const QModelIndex& index) const;
    void addControls(QWidget* container, const QModelIndex& viewIndex, const QModelIndex& sourceIndex) const;
    void forget(const QModelIndex& sourceIndex, QObject* container) const;
    bool hasNoOperations(const QModelIndex& sourceIndex) const;
    void openMissingEditors();
    static QWidget* findIn(const QWidget* container, uihelper::Menu operation);
    // Signals are emitted from the const editor factory.
    OperationsDelegate* self() const { return const_cast<OperationsDelegate*>(this); }

    QList<uihelper::Menu> operations;
    NoOperationsPredicate noOperations;
    Proxies proxies;
    std::shared_ptr<QAbstractItemModel> model;
    mutable QMap<QModelIndex, QWidget*> editors;
    QAbstractItemView* view = nullptr;
    int column = 0;
    ManipulateWidgetFunction manipulateWidget;
    QList<QMetaObject::Connection> connections;
    MarkerCondition markerCondition;
    MarkerText markerTooltip;
    MarkerText markerIcon;
    std::optional<uihelper::Menu> operationOnTheLeft;
    bool updatesDisabled = false;
};

} // namespace sarvik::client

Q_DECLARE_METATYPE(sarvik::client::uihelper::Menu)
