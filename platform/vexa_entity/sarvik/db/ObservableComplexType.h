#pragma once

#include "sarvik/db/EntityFieldStore.h"

#include <QMetaType>

#include <memory>

namespace sarvik::db {

// Base of the value types kept in one column as JSON. Members live in the
// field store's slots; a change is reported to the owning slot.
class VEXA_ENTITY_EXPORT ObservableComplexType : public EntityFieldStore
{
public:
    ObservableComplexType(int, const FieldTable& table);
    // A copy is a free value: it does not report to the original's owner.
    ObservableComplexType(const ObservableComplexType& other);
    ObservableComplexType& operator=(const ObservableComplexType& other);
    ~ObservableComplexType() override;

    virtual std::shared_ptr<ObservableComplexType> cloneComplex() const = 0;
    virtual QString getComplexTypeName() const = 0;
    bool equals(const ObservableComplexType& other) const;

    void setObserver(std::shared_ptr<ComplexTypeObserver> observer) { _observer = std::move(observer); }
    void notifyChanged() const;

protected:
    void setMember(int index, const QVariant& value);
    void onFieldChanged(int index) override;

private:
    std::shared_ptr<ComplexTypeObserver> _observer;
};

} // namespace sarvik::db

Q_DECLARE_METATYPE(std::shared_ptr<sarvik::db::ObservableComplexType>)
