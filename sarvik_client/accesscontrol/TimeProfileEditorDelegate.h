#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::client {

// The time-profile cell of a privilege row: a combo box of every time
// profile, whose choice reaches the model at once; disabled on a row
// marked for removal.
class TimeProfileEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TimeProfileEditorDelegate(std::shared_ptr<common::IEntityService> entityService, QObject* parent = nullptr);
    ~TimeProfileEditorDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    std::shared_ptr<common::IEntityService> entityService;
    std::function<void(QWidget*)> commit;
};

} // namespace sarvik::client
