#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamProviderBase.h"

#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;

namespace sarvik::client {

// A parameter chosen in one combo box under a header; the items carry their
// values in the user role.
class PORVANE_CLIENT_CORE_EXPORT ComboBoxParamProvider : public QWidget, public ReportParamProviderBase
{
    Q_OBJECT

public:
    ~ComboBoxParamProvider() override;

    QWidget* asWidget() override;
    int preferredColumn() const override;
    QComboBox* comboBox() const;

protected:
    // A zero width leaves the box's width free; an info text puts an
    // information button beside the box.
    ComboBoxParamProvider(const QString& header, const QString& boxName, int fixedWidth, const QString& info,
                          QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);
    void initConnectionsImpl() override;
    // Exact match of the item value; no match leaves no current item.
    void selectValue(const QVariant& value);
    QVariant currentValue() const;

private:
    QLabel* headerLabel;
    QComboBox* box;
};

} // namespace sarvik::client
