// The main window's and log-in dialog's signal objects: each lives exactly
// as long as its owner and is what the interface answers for.
#include "session/ILoginDialog.h"
#include "session/IMainWindow.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

using namespace sarvik::client::core;

namespace {

struct Window : IMainWindow
{
    QWidget* widget() override { return &window; }
    void cancelDeferredPageAction() override {}
    bool isForceClosing() override { return false; }
    QWidget window;
};

struct LoginDialog : ILoginDialog
{
};

// The owner's signal object is what it answers for, and goes with it.
template <typename Owner, typename Interface>
void checkSignalObject()
{
    QPointer<QObject> meta;
    {
        Owner owner;
        meta = owner.getMeta();
        QVERIFY(meta);
        QCOMPARE(meta.data(), static_cast<QObject*>(owner.signalObject()));
        QVERIFY(owner.getServiceType() == typeid(Interface));
        QVERIFY(qobject_cast<qorb::common::details::IServiceMeta*>(meta.data()));
    }
    QVERIFY(meta.isNull());
}

} // namespace

class tst_SignalObjects : public QObject
{
    Q_OBJECT

private slots:
    void signalObjectsLiveWithTheirOwner()
    {
        checkSignalObject<Window, IMainWindow>();
        checkSignalObject<LoginDialog, ILoginDialog>();
    }
};

QTEST_MAIN(tst_SignalObjects)
#include "tst_SignalObjects.moc"
