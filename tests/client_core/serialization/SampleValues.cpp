#include "SampleValues.h"

#include "serialization/SerializerRegistration.h"

#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"

namespace jsontest {

namespace {

namespace common = sarvik::common;
namespace db = sarvik::db;
using sarvik::client::core::serialization::VariantType;

template <class T>
bool equalAs(const QVariant& a, const QVariant& b)
{
    return a.userType() == b.userType()
        && *static_cast<const T*>(a.constData()) == *static_cast<const T*>(b.constData());
}

// A record of the services, held under its declared metatype.
template <class T>
Sample record(const T& value)
{
    return {QVariant::fromValue(value), &equalAs<T>};
}

// A value of the entity model, held under its registry name.
template <class T>
Sample entityValue(const char* typeName, const T& value)
{
    return {QVariant(VariantType<T>::id(typeName), &value), &equalAs<T>};
}

std::map<std::string, Sample> makeSamples()
{
    std::map<std::string, Sample> t;

    // The services' records, one statement each.
    t["sarvik::common::LoginProvider"] = record([] {
        common::LoginProvider v;
        v.key_ = QStringLiteral("openid");
        v.supportsAdmins_ = true;
        v.supportsUsers_ = true;
        v.data_ = QStringLiteral("{\"issuer\": \"https://id.example\"}");
        return v;
    }());
    t["sarvik::common::XlsxExportTheme"] = record(common::XlsxExportTheme{
        QStringLiteral("Vexa"), QStringLiteral("#1f3b57"), QString::fromUtf8("Quessel Kft. – Szeged")});

    // The entity model's values; a registered one without a row is tested
    // with its default value.
    t["sarvik::db::SavedFilterFilter::DateSelection"] = entityValue("sarvik::db::SavedFilterFilter::DateSelection", [] {
        db::SavedFilterFilter_DateSelection v;
        v.setRelativeDateSelection(3);
        v.setSelectedDateFrom(QDate(2024, 2, 29));
        v.setSelectedTimeTo(QTime(23, 59, 58));
        v.setSelectedDateTimeFrom(QDateTime(QDate(2024, 3, 1), QTime(6, 30), Qt::UTC));
        return v;
    }());
    t["sarvik::db::CheckedItemArray"] = entityValue("sarvik::db::CheckedItemArray", [] {
        db::CheckedItem entity;
        entity.setIsEntity(true);
        entity.setEntityId(42);
        entity.setEntityType(QStringLiteral("User"));
        db::CheckedItem auxiliary;
        auxiliary.setAuxData(7);
        db::CheckedItemArray v;
        v.setItems({entity, auxiliary});
        return v;
    }());

    return t;
}

} // namespace

const std::map<std::string, Sample>& samples()
{
    static const std::map<std::string, Sample> table = makeSamples();
    return table;
}

} // namespace jsontest
