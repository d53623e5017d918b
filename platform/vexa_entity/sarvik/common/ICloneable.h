/*
 * Declares an interface for objects that return a shared-pointer copy.
 */
#pragma once

#include <memory>

namespace sarvik::common {

template <typename T>
class ICloneable
{
public:
    virtual ~ICloneable() = default;
    virtual std::shared_ptr<T> clone() const = 0;
};

} // namespace sarvik::common
