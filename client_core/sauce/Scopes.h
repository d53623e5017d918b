#pragma once

namespace sauce {

// Scope tags. Only their type identity matters.

// One object per process.
struct SingletonScope
{
};

// One object per operator session.
struct SessionScope
{
};

// A new object on every request.
struct NoScope
{
};

} // namespace sauce
