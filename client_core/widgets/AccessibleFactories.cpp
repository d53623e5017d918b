/*
 * Keeps one list of accessible factories and hands it to Qt in order. Before install() a call of
 * add() only stores the factory; afterwards it installs the factory as well.
 */
#include "widgets/AccessibleFactories.h"

#include "widgets/ButtonAccessible.h"
#include "widgets/ForwardingAccessible.h"
#include "widgets/ItemViewAccessible.h"
#include "widgets/ScrollAreaAccessible.h"
#include "widgets/TextFieldAccessible.h"
#include "widgets/ToolBarOverflowAccessible.h"

#include <QApplication>
#include <QVector>

namespace sarvik::client {

namespace {

struct Factories
{
    // In the order installed: the last is asked first.
    QVector<QAccessible::InterfaceFactory> all{&ButtonAccessible::create,     &ToolBarOverflowAccessible::create,
                                               &ScrollAreaAccessible::create, &TextFieldAccessible::create,
                                               &ItemViewAccessible::create,   &ForwardingAccessible::create};
    bool installed = false;
};

Factories& factories()
{
    // Built on first use, so add() may run before anything else here has.
    static Factories each;
    return each;
}

void installAhead(QAccessible::InterfaceFactory factory)
{
    // Removing it first moves a factory that is already installed to the newest place, so it is
    // asked first again.
    QAccessible::removeFactory(factory);
    QAccessible::installFactory(factory);
}

} // namespace

void AccessibleFactories::install()
{
    Q_ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()));
    for (const QAccessible::InterfaceFactory factory : factories().all)
        installAhead(factory);
    factories().installed = true;
}

void AccessibleFactories::add(QAccessible::InterfaceFactory factory)
{
    // A factory added twice keeps its first place.
    if (factories().all.contains(factory))
        return;
    factories().all << factory;
    if (factories().installed)
        installAhead(factory);
}

} // namespace sarvik::client
