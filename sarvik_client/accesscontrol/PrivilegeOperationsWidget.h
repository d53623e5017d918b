#pragma once

#include <QFrame>

class QPushButton;

namespace sarvik::client {

// The remove and revert buttons of a row of the privileges dialog's table,
// at the right end of the cell; their look comes from the style sheets.
class PrivilegeOperationsWidget : public QFrame
{
    Q_OBJECT

public:
    explicit PrivilegeOperationsWidget(QWidget* parent = nullptr);
    ~PrivilegeOperationsWidget() override;

    void showRemoveButton();
    void hideRemoveButton();
    void showRevertButton();
    void hideRevertButton();

    QPushButton* removeButton() const { return remove; }
    QPushButton* revertButton() const { return revert; }

Q_SIGNALS:
    void revertClicked();
    void removeClicked();

private:
    QPushButton* remove;
    QPushButton* revert;
};

} // namespace sarvik::client
