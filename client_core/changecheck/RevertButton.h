#pragma once

#include "porvane_client_core_export.h"
#include "changecheck/ChangeCheckedBase.h"

#include <QPushButton>

class KColorCombo;
class KDateComboBox;
class KTimeComboBox;
class QDateEdit;
class QHBoxLayout;
class QPlainTextEdit;

namespace sarvik::client {

// A small flat button inside one editor widget, shown only while the
// editor's value differs from its first one; clicking it restores that value.
// Its own checker holds the editor's one rule.
class PORVANE_CLIENT_CORE_EXPORT RevertButton : public QPushButton, public ChangeCheckedBase
{
    Q_OBJECT

public:
    RevertButton(QWidget* parent, QWidget* editor);
    ~RevertButton() override;

    QWidget* getEditor() const;
    void enableChecking(bool enabled);
    bool isCheckingEnabled() const;

    // A horizontal box installed as the editor's layout, margin 0, with a
    // stretch first, so that the button sits at the editor's right edge.
    static QHBoxLayout* createLayout(QWidget* editor);
    void attachStyledButton(QHBoxLayout* layout);
    void attachDefault(QWidget* editor);
    void setDefaultStyle();

    // Each stores the editor's current value as the one to restore.
    void addRevertableCheckBox(QCheckBox* checkBox);
    void addRevertableComboBox(QComboBox* comboBox);
    void addRevertableDateEdit(QDateEdit* dateEdit);
    void addRevertableKDateComboBox(KDateComboBox* dateCombo);
    void addRevertableKColorCombo(KColorCombo* colorCombo);
    void addRevertableKTimeComboBox(KTimeComboBox* timeCombo);
    void addRevertableLineEdit(QLineEdit* lineEdit);
    void addRevertablePlainTextEdit(QPlainTextEdit* textEdit);
    void addRevertableSpinBox(QSpinBox* spinBox);

public slots:
    void setVisibility(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    // Attaches the styled button on a new layout of the editor and widens the
    // editor's right contents margin by the amount given.
    void attachWithRightMargin(QWidget* editor, int rightMargin);

private:
    QWidget* editor;
};

} // namespace sarvik::client
