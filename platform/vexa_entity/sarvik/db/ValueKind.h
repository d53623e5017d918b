#pragma once

namespace sarvik::db {

// How a field value is held in its QVariant slot (enums as int, complex
// values as std::shared_ptr<ObservableComplexType>, lists as QVariantList).
enum class ValueKind { Bool, Int, Int64, UInt64, Double, String, Bytes, DateTime, Date, Time, Uuid, Enum, Complex };

} // namespace sarvik::db
