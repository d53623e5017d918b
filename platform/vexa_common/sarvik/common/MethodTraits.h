#pragma once

namespace sarvik::common {

// What a method tag names, specialized by the generated <Service>Tags.h:
// Interface, Result (void for untyped tasks), Signature, Slot (the exact
// std::function an implementation is installed as), member, index,
// serviceName, methodName, refused (the facade refuses the call) and
// authorize(authorizator, caller, arguments...).
template <typename Tag>
struct MethodTraits;

// Per interface: Authorizator, Tags (a TagList in method order), serviceName.
template <typename Interface>
struct ServiceTraits;

// Per interface, specialized by the generated <Service>Dispatch.h: Type<Server>
// implements the interface's methods through Server's generic body.
template <typename Interface>
struct ServiceDispatch;

template <typename... Tags>
struct TagList
{
};

} // namespace sarvik::common
