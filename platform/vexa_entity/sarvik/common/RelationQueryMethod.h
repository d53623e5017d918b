#pragma once

namespace sarvik::common {

// 0: every relation record; 1: only those whose validity has not ended.
enum class RelationQueryMethod : int { All = 0, Current = 1 };

} // namespace sarvik::common
