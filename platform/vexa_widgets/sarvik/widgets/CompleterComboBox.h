#pragma once

#include "vexa_widgets_export.h"

#include <QComboBox>

class QAbstractItemModel;

namespace sarvik::widgets {

// An editable combo box over an item model: it lists the model's rows in
// their order, completes a typed name from any part of it, and reports the
// chosen row as its current index. Carries the dynamic property
// "CompleterCombobox", by which change checking recognises it.
class VEXA_WIDGETS_EXPORT CompleterComboBox : public QComboBox
{
    Q_OBJECT

public:
    static const char* const markerPropertyName;

    explicit CompleterComboBox(QWidget* parent = nullptr);
    ~CompleterComboBox() override;

    // Lists and completes the model's rows (column 0, display text); the
    // role names the item data that identifies a row (currentKey).
    void setCompleterModel(QAbstractItemModel* model, int role);
    int completerRole() const;
    // The identifying data of the current row; invalid without one.
    QVariant currentKey() const;

    // The text in the edit field, which may differ from the current row's.
    QString editedText() const;
    // When false, a typed text that names no row is replaced by the current
    // row's text once editing ends; when true it stays.
    void setAllowNewEnries(bool allow);
    bool allowsNewEntries() const;

    // Re-polishes the edit field and the list with the box, so that style
    // rules keyed on the box's dynamic properties reach them too.
    void updateAll();

private:
    void configureCompleter();
    void dropUnknownText();

    int role = Qt::DisplayRole;
    bool allowNewEntries = false;
};

} // namespace sarvik::widgets
