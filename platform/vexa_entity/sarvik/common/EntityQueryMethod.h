#pragma once

namespace sarvik::common {

// 0: every entity; 1: only those whose validity has not ended.
enum class EntityQueryMethod : int { All = 0, Current = 1 };

} // namespace sarvik::common

namespace sarvik {

// Most reads ask for the current entities only.
inline constexpr auto Current = common::EntityQueryMethod::Current;

} // namespace sarvik
