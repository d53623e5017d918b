// The wizard's door stages and the door basics widget on a small entity manager: what each edit writes into the
// entities, the validation rules, the reader columns and the questions.
#include "settings/controllereditor/DoorBasicsWidget.h"

#include "helpers/ModalMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace sarvik;
using client::ModalMessageBox;

namespace {

template <typename W>
W* child(QWidget* parent, const char* name)
{
    W* widget = parent->findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

bool itemEnabled(QComboBox* box, int index)
{
    const auto* model = qobject_cast<QStandardItemModel*>(box->model());
    return model->item(index)->isEnabled();
}

QList<int> itemData(QComboBox* box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data.append(box->itemData(i).toInt());
    return data;
}

// Answers every question with the given button and keeps what was asked.
struct Answers
{
    explicit Answers(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        previous = ModalMessageBox::setHandler([this, answer](const ModalMessageBox::Request& request) {
            asked.append(request.title + QLatin1Char('|') + request.text);
            return answer;
        });
    }
    ~Answers() { ModalMessageBox::setHandler(previous); }
    QStringList asked;
    ModalMessageBox::Handler previous;
};

} // namespace

class DoorStagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // door basics widget
    void basicsHeadersAndKinds();
    void basicsOneWayDoorCannotBeTripod();
    void basicsPushedValuesDoNotEcho();
    void basicsNameOnlyWhenEditingFinishes();
    void basicsOperatorKindChange_data();
    void basicsOperatorKindChange();
};

void DoorStagesTest::initTestCase()
{
    qRegisterMetaType<db::DoorKind>();
    qRegisterMetaType<db::DoorFingerprintSettings>();
}

void DoorStagesTest::basicsHeadersAndKinds()
{
    client::DoorBasicsWidget widget(3, true, nullptr);
    QCOMPARE(child<QLabel>(&widget, "doorNameLabel")->text(), QStringLiteral("Door #3 - Name"));
    QCOMPARE(child<QLabel>(&widget, "doorKindLabel")->text(), QStringLiteral("Door #3 - Kind"));
    auto* kinds = child<QComboBox>(&widget, "doorKindComboBox");
    QCOMPARE(itemData(kinds), (QList<int>{0, 2, 3, 4}));

    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    QCOMPARE(child<QLabel>(&widget, "doorTypeInfoLabel")->text(), QStringLiteral("Two-way"));
    QCOMPARE(itemData(kinds), (QList<int>{0, 2, 3, 4}));
    QVERIFY(itemEnabled(kinds, 2));
    QCOMPARE(kinds->itemText(2), QStringLiteral("Tripod"));
    QVERIFY(!kinds->itemIcon(2).isNull());
    widget.onDoorKindChanged(db::DoorKind::Barrier);
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Barrier));
    QCOMPARE(child<QLabel>(&widget, "iconLabel")->property("type").toString(), QStringLiteral("barrier"));
}

void DoorStagesTest::basicsOneWayDoorCannotBeTripod()
{
    client::DoorBasicsWidget widget(1, true, nullptr);
    QSignalSpy corrected(&widget, &client::DoorBasicsWidget::doorKindCorrected);
    auto* kinds = child<QComboBox>(&widget, "doorKindComboBox");
    auto* vehicle = child<QCheckBox>(&widget, "doorVEPCheckBox");

    // pushed as a tripod while one-way
    widget.onDoorTypeChanged(QStringLiteral("One-way"));
    QCOMPARE(kinds->itemText(2), QStringLiteral("Tripod (needs 2 readers)"));
    QVERIFY(!itemEnabled(kinds, 2));
    widget.onDoorKindChanged(db::DoorKind::Tripod);
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Door));
    QCOMPARE(corrected.count(), 1);
    QCOMPARE(int(corrected.at(0).at(0).value<db::DoorKind>()), int(db::DoorKind::Door));
    QVERIFY(!vehicle->isEnabled());

    // a two-way tripod that loses a reader
    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    widget.onDoorKindChanged(db::DoorKind::Tripod);
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Tripod));
    corrected.clear();
    widget.onDoorTypeChanged(QStringLiteral("One-way"));
    QCOMPARE(int(widget.getDoorKind()), int(db::DoorKind::Door));
    QCOMPARE(corrected.count(), 1);
    QVERIFY(!itemEnabled(kinds, 2));
}

void DoorStagesTest::basicsPushedValuesDoNotEcho()
{
    client::DoorBasicsWidget widget(2, true, nullptr);
    widget.setHasLprChannel(true);
    QSignalSpy name(&widget, &client::DoorBasicsWidget::doorNameChanged);
    QSignalSpy vehicle(&widget, &client::DoorBasicsWidget::doorVEPChanged);
    QSignalSpy fingerprint(&widget, &client::DoorBasicsWidget::doorFingerprintSettingsChanged);
    Answers answers;

    widget.onDoorNameChanged(QStringLiteral("Front"));
    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    widget.onDoorKindChanged(db::DoorKind::Gate);
    widget.onDoorVEPChanged(true);
    widget.onDoorVEPChanged(false);
    widget.onDoorFingerprintSettingsChanged(db::DoorFingerprintSettings(1));
    QCOMPARE(widget.getDoorName(), QStringLiteral("Front"));
    QVERIFY(!widget.isVehicleEntryPoint());
    QCOMPARE(name.count() + vehicle.count() + fingerprint.count(), 0);
    QVERIFY(answers.asked.isEmpty());
    QCOMPARE(int(widget.getFingerprintSettings()), 0);
    QVERIFY(widget.getFingerprintComboBox()->isHidden());
}

void DoorStagesTest::basicsNameOnlyWhenEditingFinishes()
{
    client::DoorBasicsWidget widget(1, false, nullptr);
    QSignalSpy name(&widget, &client::DoorBasicsWidget::doorNameChanged);
    auto* edit = child<QLineEdit>(&widget, "doorNameEdit");
    QTest::keyClicks(edit, QStringLiteral(" Gate A "));
    QCOMPARE(name.count(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(name.count(), 1);
    QCOMPARE(name.at(0).at(0).toString(), QStringLiteral(" Gate A "));
}

void DoorStagesTest::basicsOperatorKindChange_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lpr");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("markKept");

    QTest::newRow("gate keeps the mark") << 2 << true << int(QMessageBox::Yes) << false << true;
    QTest::newRow("tripod without LPR") << 3 << false << int(QMessageBox::Yes) << false << false;
    QTest::newRow("tripod with LPR, yes") << 3 << true << int(QMessageBox::Yes) << true << false;
    QTest::newRow("tripod with LPR, no") << 3 << true << int(QMessageBox::No) << true << true;
}

void DoorStagesTest::basicsOperatorKindChange()
{
    QFETCH(int, kind);
    QFETCH(bool, lpr);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, markKept);

    client::DoorBasicsWidget widget(1, true, nullptr);
    widget.setHasLprChannel(lpr);
    widget.onDoorTypeChanged(QStringLiteral("Two-way"));
    widget.onDoorKindChanged(db::DoorKind::Door);
    widget.onDoorVEPChanged(true);
    QSignalSpy kinds(&widget, &client::DoorBasicsWidget::doorKindChanged);
    Answers answers{QMessageBox::StandardButton(answer)};

    auto* box = child<QComboBox>(&widget, "doorKindComboBox");
    box->setCurrentIndex(box->findData(kind));
    QCOMPARE(kinds.count(), 1);
    QCOMPARE(int(kinds.at(0).at(0).value<db::DoorKind>()), kind);
    QCOMPARE(answers.asked.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(answers.asked.first().startsWith(QStringLiteral("Unmark as vehicle entry point?|An LPR")));
    QCOMPARE(widget.isVehicleEntryPoint(), markKept);
    QCOMPARE(child<QCheckBox>(&widget, "doorVEPCheckBox")->isEnabled(), kind != 3);
    QCOMPARE(child<QLabel>(&widget, "iconLabel")->property("type").toString(),
             kind == 3 ? QStringLiteral("tripod") : QStringLiteral("gate"));
}

QTEST_MAIN(DoorStagesTest)
#include "tst_DoorStages.moc"
