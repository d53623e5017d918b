/*
 * Gives each T its own cleaner type, inheriting the constructors of CallbackCleaner.
 */
#pragma once

#include "sarvik/common/CallbackCleaner.h"

namespace sarvik::common {

template <typename T>
class TypedCallbackCleaner : public CallbackCleaner
{
public:
    using CallbackCleaner::CallbackCleaner;
};

} // namespace sarvik::common
