#pragma once

#include <QtGlobal>

#include <memory>

namespace sarvik::common::details {

// Owns a component interface's signal object, made on first use so that a
// typed interface can make it of its own, derived signal class. A base that
// touches the signal object inside its constructor gets the plain class; a
// typed interface then finds the wrong object, hence the assertion: bases
// connect to the signal object once construction is over.
template <typename BaseMeta>
class SignalObjectHolder
{
public:
    template <typename Meta = BaseMeta>
    Meta* get() const
    {
        if (!object)
            object = std::make_unique<Meta>();
        auto* typed = dynamic_cast<Meta*>(object.get());
        Q_ASSERT_X(typed, "SignalObjectHolder::get", "signal object made before the component was constructed");
        return typed;
    }

private:
    mutable std::unique_ptr<BaseMeta> object;
};

} // namespace sarvik::common::details
