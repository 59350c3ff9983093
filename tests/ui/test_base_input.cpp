// The basic setup page: filling from replies, validation, the MMSI repeat popup.
#include "FakePageContext.h"
#include "PageBaseInput.h"
#include "QtPrinters.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeItems.h"
#include "uMR_NMEA_Codec.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the page's host. Each save or read request is logged as "save" or "read" only when
// it is for the basic setup item set, and as "other" for any other set, so a test can tell a wrong
// job from a missing one.
class FakeHost : public TFakePageContext {
public:
    QStringList jobs; // "save" and "read" of the basic setup items
    QString validMMSI;
    void StartSave(TReqSet job, int32_t) override { jobs << (job == ReqSets::BaseInput ? "save" : "other"); }
    void StartRead(TReqSet job, int32_t) override { jobs << (job == ReqSets::BaseInput ? "read" : "other"); }
};

// Each test gets a page filled as a read-out leaves it: MMSI 211000001, vessel type 37, name, call
// sign and the four antenna figures. The tests check later edits against these device values.
class BaseInputTest : public ::testing::Test {
protected:
    // The loops below call this again between cases. Feeding the same replies again puts every
    // field back to the device's values before the next case types into it.
    void SetUp() override
    {
        page.FillVesselTypes();
        page.show();
        TNMEA_MMSI mmsi;
        mmsi.sMMSI = QStringLiteral("211000001");
        page.ShowMMSI(mmsi);
        TNMEA_VSD vsd;
        vsd.ShipType = 37;
        page.ShowVesselType(vsd);
        TNMEA_SSD ssd;
        ssd.Name = QStringLiteral("OLD NAME");
        ssd.CallSign = QStringLiteral("DA1234");
        ssd.GPS_AntPos = {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("2"),
                          QStringLiteral("3")};
        page.ShowStaticData(ssd);
    }
    QLineEdit *Edit(const char *name) { return page.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QComboBox *Types() { return page.findChild<QComboBox *>("ComboBox_BaseInput_VesselType"); }
    QPushButton *Save() { return page.findChild<QPushButton *>("Button_BaseInput_Save"); }
    QDialog *Repeat() { return page.findChild<QDialog *>("Popup_BaseInput_RepeatMMSI"); }
    QPushButton *RepeatButton(const char *name) { return Repeat()->findChild<QPushButton *>(name); }
    // Types into a field as the operator does, then clicks Save.
    void TypeAndSave(const char *field, const QString &text)
    {
        QLineEdit *edit = Edit(field);
        edit->selectAll();
        // Backspace is a real key event, so the page sees an operator edit even when the inserted
        // text is empty. The insert() after it adds no key events of its own.
        QTest::keyClick(edit, Qt::Key_Backspace); // an edit by the operator, even for empty text
        edit->insert(text);
        Save()->click();
    }

    // The page holds references to host, settings and lock, so these must be declared above it and
    // are built first.
    FakeHost host;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TPageBaseInput page{host, settings, lock};
    // The connection is made while the fixture is being built, so host.validMMSI already holds the
    // result of the MMSI shown in SetUp. Test 613 relies on this when it expects "OK".
    QMetaObject::Connection mmsiReport = QObject::connect(
        &page, &TPageBaseInput::ValidMMSIChanged, [this](const QString &value) { host.validMMSI = value; });
};

} // namespace

TEST_F(BaseInputTest, RepliesFillTheFields)
{
    EXPECT_EQ(Edit("Edit_BaseInput_ShipName")->text(), "OLD NAME");
    EXPECT_EQ(Edit("Edit_BaseInput_CallSign")->text(), "DA1234");
    EXPECT_EQ(Edit("Edit_BaseInput_A")->text(), "10");
    // Vessel type 37 from the reply selects the entry whose text starts with "37: ".
    EXPECT_EQ(Types()->currentText(), "37: Pleasure craft");
    EXPECT_TRUE(Edit("Edit_BaseInput_MMSI")->isReadOnly());
    EXPECT_EQ(host.validMMSI, "OK");
    EXPECT_FALSE(page.MMSI_Editable());

    TNMEA_VSD vsd;
    vsd.ShipType = 36;
    page.ShowVesselType(vsd);
    EXPECT_EQ(Types()->currentText(), "36: Sailing vessel");
    vsd.ShipType = 99;
    // Type 99 has no entry in the list, so the page shows no selection (index -1) rather than
    // keeping the old one.
    page.ShowVesselType(vsd);
    EXPECT_EQ(Types()->currentIndex(), -1);
}

TEST_F(BaseInputTest, EditsShowSaveOnlyAfterTheReadOut)
{
    // While initialScan is set, typing neither shows Save nor marks the page as edited. Only the
    // keystroke made after it is cleared does both.
    host.initialScan = true;
    QTest::keyClicks(Edit("Edit_BaseInput_ShipName"), "X");
    EXPECT_TRUE(Save()->isHidden());
    EXPECT_FALSE(host.edited);
    host.initialScan = false;
    QTest::keyClicks(Edit("Edit_BaseInput_ShipName"), "Y");
    EXPECT_FALSE(Save()->isHidden());
    EXPECT_TRUE(host.edited);
}

// Save stands for a value that differs from the device's, as the model would store it: a
// click into a field is no edit, and an entry edited back (or to the same value) hides it.
TEST_F(BaseInputTest, SaveShowsOnlyWhileAValueDiffersFromTheDevice)
{
    // A click into the field with no typing must not count as an edit.
    QTest::mouseClick(Edit("Edit_BaseInput_ShipName"), Qt::LeftButton);
    EXPECT_TRUE(Save()->isHidden());
    struct Case {
        const char *field;
        const char *typed;
        bool differs;
    };
    // "old name" matches because the model stores upper case. "010" matches "10" because the value
    // is compared as a number. An emptied D field differs from the device's "3".
    const Case cases[] = {
        {"Edit_BaseInput_ShipName", "OLD NAMEX", true},
        {"Edit_BaseInput_ShipName", "old name", false},
        {"Edit_BaseInput_CallSign", "DA1235", true},
        {"Edit_BaseInput_A", "010", false},
        {"Edit_BaseInput_A", "11", true},
        {"Edit_BaseInput_D", "", true},
    };
    for (const Case &c : cases) {
        SetUp();
        QLineEdit *edit = Edit(c.field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(!Save()->isHidden(), c.differs) << c.field << " " << c.typed;
        EXPECT_EQ(host.edited, c.differs) << c.field << " " << c.typed;
    }
    // Another vessel type, then the device's again.
    SetUp();
    // setCurrentIndex does not emit activated, so the test emits it to act as an operator's
    // choice.
    Types()->setCurrentIndex(Types()->currentIndex() + 1);
    emit Types()->activated(Types()->currentIndex());
    EXPECT_FALSE(Save()->isHidden());
    Types()->setCurrentIndex(Types()->findText("37: Pleasure craft"));
    emit Types()->activated(Types()->currentIndex());
    EXPECT_TRUE(Save()->isHidden());
    // Choosing the device's type again hides Save and also clears the edited flag.
    EXPECT_FALSE(host.edited);
}

TEST_F(BaseInputTest, TheOneTimeMMSINoteShowsForAnUnprogrammedDeviceOnly)
{
    QWidget *note = page.findChild<QWidget *>("Label_BaseInput_MMSINote");
    ASSERT_NE(note, nullptr);
    // Only "000000000" shows the note. An empty MMSI hides it. The repeated "000000000" checks
    // that the note comes back after a programmed MMSI has hidden it.
    const std::pair<const char *, bool> cases[] = {
        {"000000000", true}, {"211000001", false}, {"", false}, {"000000000", true}, {"211000002", false}};
    for (const auto &[mmsi, shown] : cases) {
        TNMEA_MMSI reply;
        reply.sMMSI = QString::fromLatin1(mmsi);
        page.ShowMMSI(reply);
        EXPECT_EQ(note->isVisible(), shown) << mmsi;
    }
}

TEST_F(BaseInputTest, SaveStoresUpperCaseTextAndNumbers)
{
    // setText makes no keystrokes, so only the ship name below counts as the edit. The save still
    // reads every field. 511 and 63 are the largest dimensions accepted, as the refused 512 and 64
    // in test 725 show. "000" is stored as "0".
    Edit("Edit_BaseInput_CallSign")->setText(QStringLiteral("abcdefg"));
    Edit("Edit_BaseInput_A")->setText(QStringLiteral("511"));
    Edit("Edit_BaseInput_B")->setText(QStringLiteral("000"));
    Edit("Edit_BaseInput_C")->setText(QStringLiteral("63"));
    Edit("Edit_BaseInput_D")->setText(QStringLiteral("63"));
    TypeAndSave("Edit_BaseInput_ShipName", QStringLiteral("sea breeze"));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    EXPECT_EQ(host.jobs, QStringList{"save"});
    EXPECT_EQ(settings.ShipsName(), "SEA BREEZE");
    EXPECT_EQ(Edit("Edit_BaseInput_ShipName")->text(), "SEA BREEZE");
    EXPECT_EQ(settings.CallSign(), "ABCDEFG");
    EXPECT_EQ(settings.MMSI(), "211000001");
    EXPECT_EQ(settings.Dimension(), (TAIS_GPS_Pos{"511", "0", "63", "63"}));
    EXPECT_EQ(settings.ShipTypItem(), 37);
    // A successful save hides Save and clears the edited flag, since the fields now match what was
    // sent.
    EXPECT_TRUE(Save()->isHidden());
    EXPECT_FALSE(host.edited);
}

TEST_F(BaseInputTest, SaveWithoutAnEditDoesNothing)
{
    // Save is forced visible without any edit; the click must start no job and show no message.
    Save()->show();
    Save()->click();
    EXPECT_TRUE(host.jobs.isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(BaseInputTest, BadEntriesAreRefusedWithTheirMessage)
{
    struct Case {
        const char *field;
        const char *text;
        const char *message;
        // Dimension errors therefore leave the typed name in the model, while text errors leave it
        // empty.
        bool nameStored; // name and call sign reach the model before the dimensions are checked
    };
    const Case cases[] = {
        {"Edit_BaseInput_A", "512", "Dimensions must be in the right range!", true},
        {"Edit_BaseInput_C", "64", "Dimensions must be in the right range!", true},
        {"Edit_BaseInput_B", "", "Dimensions must be figures!", true},
        {"Edit_BaseInput_D", "1a", "Dimensions must be figures!", true},
        {"Edit_BaseInput_A", "\u0661", "Dimensions must be figures!", true}, // a non-ASCII digit
        {"Edit_BaseInput_ShipName", "SEA,BREEZE", nullptr, false},
        {"Edit_BaseInput_ShipName", "A*B", nullptr, false},
        {"Edit_BaseInput_CallSign", "D\u00c9", nullptr, false},
        {"Edit_BaseInput_CallSign", "A@B", nullptr, false},
        {"Edit_BaseInput_ShipName", "   ", "Ship Name must not be blanks alone; leave it empty for none.",
         false},
    };
    for (const Case &c : cases) {
        SetUp();
        host.messages.clear();
        host.jobs.clear();
        // The name is cleared before each case, so nameStored reflects only what this case's save
        // wrote.
        settings.SetShipsName(QString());
        TypeAndSave(c.field, QString::fromUtf8(c.text));
        ASSERT_EQ(host.messages.size(), 1) << c.field << " " << c.text;
        // Cases with a null message only check that the text contains "not allowed".
        if (c.message)
            EXPECT_EQ(host.messages[0], QLatin1String(c.message)) << c.text;
        else
            EXPECT_TRUE(host.messages[0].contains(QLatin1String("not allowed"))) << c.text;
        EXPECT_TRUE(host.jobs.isEmpty()) << c.text;
        EXPECT_EQ(settings.ShipsName().isEmpty(), !c.nameStored) << c.text;
    }
}

TEST_F(BaseInputTest, SaveWithoutVesselTypeIsRefused)
{
    TNMEA_VSD vsd;
    vsd.ShipType = 99;
    // With no vessel type selected, a save is refused even though the name edit is valid.
    page.ShowVesselType(vsd);
    TypeAndSave("Edit_BaseInput_ShipName", QStringLiteral("X"));
    EXPECT_EQ(host.messages, QStringList{BaseInputText::NoVesselType});
    EXPECT_TRUE(host.jobs.isEmpty());
}

TEST_F(BaseInputTest, UnprogrammedDeviceAsksForTheMMSITwice)
{
    TNMEA_MMSI none;
    none.sMMSI = QStringLiteral("000000000");
    // An unprogrammed device makes the MMSI field editable and reports "Not OK".
    page.ShowMMSI(none);
    EXPECT_EQ(host.validMMSI, "Not OK");
    EXPECT_TRUE(page.MMSI_Editable());
    EXPECT_FALSE(Edit("Edit_BaseInput_MMSI")->isReadOnly());

    // A change elsewhere: an MMSI typed back to the device's "000000000" alone is none.
    QTest::keyClicks(Edit("Edit_BaseInput_ShipName"), "X");
    struct Case {
        const char *mmsi;
        const char *message;
    };
    // An empty MMSI fails both checks and gets both lines. A non-digit fails only the "9 numbers"
    // line. "000000000" and "12345" fail only the validity line.
    const Case invalid[] = {
        {"", "MMSI must consist of 9 numbers!\r\nInvalid MMSI, please enter valid MMSI!"},
        {"000000000", "\r\nInvalid MMSI, please enter valid MMSI!"},
        {"12345", "\r\nInvalid MMSI, please enter valid MMSI!"},
        {"21100000x", "MMSI must consist of 9 numbers!"},
    };
    for (const Case &c : invalid) {
        host.messages.clear();
        TypeAndSave("Edit_BaseInput_MMSI", QString::fromLatin1(c.mmsi));
        EXPECT_EQ(host.messages, QStringList{QString::fromLatin1(c.message)}) << c.mmsi;
        // The repeat popup opens only for an MMSI that passes both checks.
        EXPECT_FALSE(Repeat()->isVisible());
    }

    host.messages.clear();
    TypeAndSave("Edit_BaseInput_MMSI", QStringLiteral("211000002"));
    ASSERT_TRUE(Repeat()->isVisible());
    QLineEdit *repeat = Repeat()->findChild<QLineEdit *>("Edit_BaseInput_RepeatMMSI");
    repeat->setText(QStringLiteral("211000003"));
    RepeatButton("Button_BaseInput_RepeatMMSI_OK")->click();
    // A mismatched repeat keeps the popup open and starts no job.
    EXPECT_EQ(host.messages, QStringList{"Entered MMSI do not Match"});
    EXPECT_TRUE(Repeat()->isVisible());
    EXPECT_TRUE(host.jobs.isEmpty());

    repeat->setText(QStringLiteral("211000002"));
    RepeatButton("Button_BaseInput_RepeatMMSI_OK")->click();
    EXPECT_FALSE(Repeat()->isVisible());
    // A matching repeat closes the popup, stores the MMSI and makes the field read-only again.
    EXPECT_EQ(host.jobs, QStringList{"save"});
    EXPECT_EQ(settings.MMSI(), "211000002");
    EXPECT_FALSE(page.MMSI_Editable());
}

TEST_F(BaseInputTest, CancellingTheRepeatReReadsTheDevice)
{
    TNMEA_MMSI none;
    none.sMMSI = QStringLiteral("000000000");
    page.ShowMMSI(none);
    TypeAndSave("Edit_BaseInput_MMSI", QStringLiteral("211000002"));
    ASSERT_TRUE(Repeat()->isVisible());
    RepeatButton("Button_BaseInput_RepeatMMSI_Cancel")->click();
    EXPECT_FALSE(Repeat()->isVisible());
    // Cancel starts a read of the basic setup instead of a save and clears the edited flag. The
    // model keeps the device's "000000000".
    EXPECT_EQ(host.jobs, QStringList{"read"});
    EXPECT_FALSE(host.edited);
    EXPECT_EQ(settings.MMSI(), "000000000");
}
