#pragma once

#include "porvane_client_core_export.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QWidget>

#include <memory>

class QLabel;

namespace sarvik::client {

// One line of a list: a picture, a title and a button per operation on the
// item the line shows. Pressing a button reports the operation with the item.
class PORVANE_CLIENT_CORE_EXPORT ListItemWithOpsWidget : public QWidget
{
    Q_OBJECT

public:
    class PORVANE_CLIENT_CORE_EXPORT Operation
    {
    public:
        Operation(int id, QString text, QString toolTip);
        Operation(int id, QIcon icon, QString text, QString toolTip);

        QSize getButtonSize() const;
        void setButtonSize(QSize size);

        QSize buttonSize{16, 16};
        QIcon icon;
        QString text;
        QString toolTip;
        int id;
    };

    ListItemWithOpsWidget(std::shared_ptr<void> item, const QString& title, QList<Operation> operations,
                          QWidget* parent = nullptr);
    ListItemWithOpsWidget(std::shared_ptr<void> item, const QPixmap& picture, const QString& title,
                          QList<Operation> operations, QWidget* parent = nullptr);

signals:
    // Emitted after the other form, with the same button's operation.
    void operationClicked(std::shared_ptr<void> item, ListItemWithOpsWidget::Operation& o);
    // The position of the operation in the list, not its id.
    void operationClicked(std::shared_ptr<void> item, int o);

private:
    void setupUi();

    std::shared_ptr<void> item;
    QList<Operation> operations;
    QLabel* labelPic = nullptr;
    QLabel* labelTitle = nullptr;
};

} // namespace sarvik::client
