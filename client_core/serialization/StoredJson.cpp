#include "serialization/StoredJson.h"

#include "CoreLogging.h"
#include "serialization/VariantJson.h"

#include <QLoggingCategory>

#include <sstream>

namespace sarvik::client::core::serialization {

QByteArray StoredJson::write(const QVariant& value)
{
    std::ostringstream out;
    {
        qorb::serialization::JsonOutputArchive ar(out);
        ar(cereal::make_nvp("value", value));
    }
    return QByteArray::fromStdString(out.str());
}

bool StoredJson::read(const QByteArray& document, QVariant& value, const QString& what)
{
    QVariant read;
    try {
        std::istringstream in(document.toStdString());
        qorb::serialization::JsonInputArchive ar(in);
        ar(cereal::make_nvp("value", read));
    } catch (const std::exception& e) {
        qCWarning(lcPorvaneCore).noquote() << "Stored" << what << "is corrupt and was not read:" << e.what();
        return false;
    }
    value = read;
    return true;
}

} // namespace sarvik::client::core::serialization
