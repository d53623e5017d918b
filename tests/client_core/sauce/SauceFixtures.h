#pragma once

#include "qorb/common/ExceptionText.h"
#include "sauce/AbstractProvider.h"
#include "sauce/Binder.h"
#include "sauce/Injector.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

// Small services whose lives are written to one event list: "+X" when an X
// is built, "-X" when it is destroyed.
namespace fixtures {

using qorb::common::describeException;

inline QStringList& events()
{
    static QStringList list;
    return list;
}

struct Recorded
{
    explicit Recorded(const char* name) : name(QString::fromLatin1(name)) { events() << QLatin1Char('+') + this->name; }
    virtual ~Recorded() { events() << QLatin1Char('-') + name; }
    QString name;
};

struct ProxyTag
{
};

struct IA
{
    virtual ~IA() = default;
};
struct A : IA, Recorded
{
    A() : Recorded("A") {}
};
struct OtherA : IA, Recorded
{
    OtherA() : Recorded("OtherA") {}
};

// Needs an IA.
struct IB
{
    virtual ~IB() = default;
};
struct B : IB, Recorded
{
    explicit B(std::shared_ptr<IA> a) : Recorded("B"), a(std::move(a)) {}
    std::shared_ptr<IA> a;
};

// Needs an IA and an IB: IA is reached on two paths.
struct IC
{
    virtual ~IC() = default;
};
struct C : IC, Recorded
{
    C(std::shared_ptr<IA> a, std::shared_ptr<IB> b) : Recorded("C"), a(std::move(a)), b(std::move(b)) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
};

// An A that needs a B, which needs an A.
struct CyclicA : IA, Recorded
{
    explicit CyclicA(std::shared_ptr<IB>) : Recorded("CyclicA") {}
};

// Two services that need each other.
struct ILeft
{
    virtual ~ILeft() = default;
};
struct IRight
{
    virtual ~IRight() = default;
};
struct Left : ILeft, Recorded
{
    explicit Left(std::shared_ptr<IRight>) : Recorded("Left") {}
};
struct Right : IRight, Recorded
{
    explicit Right(std::shared_ptr<ILeft>) : Recorded("Right") {}
};
// Breaks the cycle by asking for a provider instead of the object.
struct LazyRight : IRight, Recorded
{
    explicit LazyRight(std::shared_ptr<sauce::Provider<ILeft>> left) : Recorded("LazyRight"), left(std::move(left)) {}
    std::shared_ptr<sauce::Provider<ILeft>> left;
};

// Throws from its constructor while failures() is positive.
struct IFlaky
{
    virtual ~IFlaky() = default;
};
inline int& failures()
{
    static int count = 0;
    return count;
}
struct Flaky : IFlaky, Recorded
{
    explicit Flaky(std::shared_ptr<IA> a) : Recorded("Flaky"), a(std::move(a))
    {
        if (failures() > 0) {
            --failures();
            throw std::runtime_error("constructor failed");
        }
    }
    std::shared_ptr<IA> a;
};

// A window-like object made by a hand-written provider, which records its
// disposals under its own serial number.
struct IWindow
{
    virtual ~IWindow() = default;
};
struct Window : IWindow, Recorded
{
    Window() : Recorded("Window") {}
};
struct WindowProvider : sauce::AbstractProvider<IWindow>, Recorded
{
    explicit WindowProvider(std::shared_ptr<IA> a) : Recorded("WindowProvider"), a(std::move(a)) {}
    IWindow* provide() override { return new Window; }
    void dispose(IWindow* window) override
    {
        events() << QStringLiteral("dispose");
        delete window;
    }
    std::shared_ptr<IA> a;
};

using Module = sauce::InjectorBuilder::Module;

inline std::shared_ptr<sauce::Injector> makeInjector(const Module& module)
{
    sauce::InjectorBuilder builder;
    builder.apply(module);
    return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
}

// Whether the failure is an E.
using FailureCheck = std::function<bool(std::exception_ptr)>;

template <typename E>
FailureCheck isA()
{
    return [](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    };
}

// Runs action and returns what it raised (null when nothing).
inline std::exception_ptr failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace fixtures

Q_DECLARE_METATYPE(fixtures::Module)
Q_DECLARE_METATYPE(fixtures::FailureCheck)
Q_DECLARE_METATYPE(std::function<void()>)
