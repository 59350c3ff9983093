// The update window against the fake bootloader: the operator's file, the arrival of the
// bootloader, the update with its log and progress, and every way it can go wrong.
#include "BootMain.h"
#include "QtPrinters.h"
#include "UpdaterTestSupport.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace UpdaterTest;

// Path under which every bootloader in these tests is plugged, so unplug and replug calls address
// the same device.
const char *const BootPath = "/dev/hidraw5";
const QString Unplug = QStringLiteral("Please unplug the USB-cable from Marivo, then connect the cable "
                                      "again. The 12/24 V supply voltage must be "
                                      "switched off during update. The update process starts automatically!");
const QString Waiting = QStringLiteral("Waiting for the bootloader...");
const QString Erasing = QStringLiteral("Erasing, this may take 1 s"); // 5 s at the tests' time scale
const QString Warning = QStringLiteral("WARNING: Do NOT unplug Marivo or interrupt update during progress!");

// Each test gets a window built with TestTiming over the fake HID library; the window is shown so
// that visibility checks and the file dialog behave as they would for the operator.
class BootFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        UseFakeHid();
        form = std::make_unique<TFormBoot>(TestTiming);
        form->show();
    }
    // The form is destroyed before the handle count is read, so the check covers everything the
    // window and its device wrapper opened.
    void TearDown() override
    {
        form.reset();
        EXPECT_EQ(fake_hid_open_handles(), 0) << "the device is closed with the window";
    }

    // A missing child is recorded as a failure with its object name, and nullptr is handed back to
    // the caller.
    template <typename T>
    T *Child(const char *name)
    {
        T *child = form->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Plain text split on newlines, so the blank lines the window writes between messages appear
    // as empty entries.
    QStringList LogLines() { return Child<QTextEdit>("RichEdit1")->toPlainText().split(u'\n'); }
    // Counts whole-line matches only; a longer line containing the text does not count.
    int LogCount(const QString &line) { return int(LogLines().count(line)); }
    // With times above one, waits for a further occurrence of a line the log may already hold,
    // such as a second "Device arrival.".
    bool WaitLog(const QString &line, int times = 1)
    {
        return QTest::qWaitFor([&] { return LogCount(line) >= times; }, 10000);
    }
    // The start is escaped before it is anchored, so periods and colons in the message text are
    // matched literally.
    bool WaitLogStartingWith(const QString &start)
    {
        return QTest::qWaitFor(
            [&] {
                return !LogLines()
                            .filter(QRegularExpression("^" + QRegularExpression::escape(start)))
                            .isEmpty();
            },
            10000);
    }
    int Bar() { return Child<QProgressBar>("ProgressBar_Flash")->value(); }
    bool FileButtonEnabled() { return Child<QPushButton>("BitBtnOpenCrypt")->isEnabled(); }
    // Returns nullptr after ten seconds without a visible message box among the form's children.
    QMessageBox *ClosingBox()
    {
        QMessageBox *box = nullptr;
        return QTest::qWaitFor([&] { return (box = form->findChild<QMessageBox *>()) && box->isVisible(); },
                               10000)
                   ? box
                   : nullptr;
    }
    // Reads the colour of the first fragment of the first block whose text equals the line; an
    // absent line gives an invalid QColor, which no expected colour equals.
    QColor LineColor(const QString &line)
    {
        for (QTextBlock b = Child<QTextEdit>("RichEdit1")->document()->begin(); b.isValid(); b = b.next())
            if (b.text() == line)
                return b.begin().fragment().charFormat().foreground().color();
        return {};
    }
    // Quiet periods: until the device list has been compared a few more times and the
    // progress timer, while it runs, has ticked a few more times; whatever those steps would
    // start has shown by then.
    void Settle()
    {
        // Ticks are counted through a temporary connection that is dropped again at the end, so
        // later calls start from zero.
        QTimer *timer = Child<QTimer>("Timer_Progress");
        int ticks = 0;
        const QMetaObject::Connection counting =
            QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
        // Three more enumerations than now; each one is a comparison of the device list in which
        // an arrival or removal would be noticed.
        const int enumerations = fake_hid_enumerations() + 3;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return fake_hid_enumerations() >= enumerations && (ticks >= 3 || !timer->isActive()); },
            10000))
            << "the device list is compared and the progress timer ticks";
        QObject::disconnect(counting);
    }
    // The operator plugs the bootloader in again; the update then runs to its end.
    void ReplugUntilFinished()
    {
        // The removals already logged are counted first, so the wait below needs a new "Device
        // removed." and not an earlier one.
        const int removals = LogCount("Device removed.");
        fake_hid_unplug(BootPath);
        ASSERT_TRUE(WaitLog("Device removed.", removals + 1));
        fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
        ASSERT_TRUE(WaitLog("Update finished."));
    }
    // Skips the dialog: the hex file is written into the temporary directory and handed straight
    // to the form, and its path is returned for later comparisons.
    QString ChooseFile(const QStringList &lines)
    {
        const QString path = WriteHexFile(dir, lines);
        form->UseUpdateFile(path);
        return path;
    }

    // Declared before the form, so the form is destroyed before the files it may still refer to
    // are deleted.
    QTemporaryDir dir;
    std::unique_ptr<TFormBoot> form;
};

TEST_F(BootFormTest, WindowAtStart)
{
    EXPECT_EQ(form->windowTitle(), "Marivo Firmware Update");
    EXPECT_EQ(form->size(), QSize(660, 520)); // 96 dpi
    EXPECT_EQ(Child<QPushButton>("BitBtnOpenCrypt")->text(), "Open update file");
    EXPECT_EQ(Child<QLabel>("Label12")->text(), "Update Firmware Version:");
    EXPECT_TRUE(Child<QLineEdit>("Edit_Crypt")->isReadOnly());
    EXPECT_FALSE(Child<QWidget>("Panel_ProgressBar")->isVisible());
    EXPECT_FALSE(Child<QLabel>("Image_Instruct")->isVisible());
    EXPECT_TRUE(Child<QTextEdit>("RichEdit1")->toPlainText().isEmpty());
    EXPECT_EQ(Child<QProgressBar>("ProgressBar_Flash")->maximum(), 100);
    EXPECT_EQ(Child<QFileDialog>("OpenDialog_Hex")->nameFilters(), QStringList({"Hex-File (*.hex)"}));
    // Notification is already on before any file is chosen, so a bootloader plugged in early is
    // still seen.
    EXPECT_TRUE(form->Hid().Notifying());
}

TEST_F(BootFormTest, FullUpdate)
{
    // The operator picks the file in the dialog.
    const QStringList lines = HexLines(450);
    const QString path = WriteHexFile(dir, lines);
    // The dialog is opened by the real button click, and its window modality is checked once it is
    // visible.
    QTest::mouseClick(Child<QPushButton>("BitBtnOpenCrypt"), Qt::LeftButton);
    auto *dialog = Child<QFileDialog>("OpenDialog_Hex");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    EXPECT_EQ(Child<QLineEdit>("Edit_Crypt")->text(), path);
    EXPECT_TRUE(Child<QLabel>("Image_Instruct")->isVisible());
    EXPECT_EQ(LogLines().first(), Unplug);
    EXPECT_EQ(LineColor(Unplug), QColor(0, 0, 255));

    // A version whose numbers need stuffing; the answers are held back at the progress steps.
    fake_hid_set_version(0x10, 0x01);
    // Holding the answer to the first program frame stops the run just after erasing, which
    // freezes the log below; the version bytes 0x10 and 0x01 appear there as "16.1", each byte
    // printed in decimal.
    fake_hid_hold_answer(0x03, 1);
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"BL1");
    ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_holding() == 1; }, 10000));
    EXPECT_EQ(LogLines(), QStringList({Unplug, "", "Device arrival.", Waiting, "Bootloader-Version: 16.1",
                                       Erasing, "", "Erased. Updating...", "", Warning, ""}));
    EXPECT_EQ(LineColor(Warning), QColor(255, 0, 0));
    EXPECT_EQ(LineColor("Erased. Updating..."), QColor(0, 0, 255));
    EXPECT_TRUE(Child<QWidget>("Panel_ProgressBar")->isVisible());
    EXPECT_FALSE(FileButtonEnabled()) << "no other file while this one is programmed";
    EXPECT_EQ(fake_hid_frames(0x01), 1);
    EXPECT_EQ(fake_hid_frames(0x02), 1);
    Settle();
    // While the first program answer is held, the bar stays at zero through several progress
    // ticks.
    EXPECT_EQ(Bar(), 0);

    for (const auto &[frame, bar] : {std::pair{202, 44}, std::pair{402, 88}}) {
        fake_hid_hold_answer(0x03, frame);
        fake_hid_release();
        ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_holding() == 1; }, 10000)) << frame;
        ASSERT_TRUE(QTest::qWaitFor([&] { return Bar() == bar; }, 10000))
            << "bar " << Bar() << ", expected " << bar;
        EXPECT_EQ(form->FlashProgress(), frame - 2);
    }
    // Once this release is made nothing further is held back, so the run goes on to its end.
    fake_hid_hold_answer(0x03, 0);
    fake_hid_release();
    ASSERT_TRUE(WaitLog("Update finished."));
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(form->FlashProgress(), 450);
    EXPECT_EQ(fake_hid_frames(0x03), 450);
    // Each program frame carries exactly the bytes of its hex record, in file order.
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(ProgramPayload(i), RecordBytes(lines[i])) << i;

    // The jump goes out on the next tick, the closing box one tick later.
    ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_frames(0x05) == 1; }, 10000));
    // The message box appears only after the start command has gone out.
    QMessageBox *box = ClosingBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Confimation");
    EXPECT_EQ(box->text(), "Update finished.\r\nMarivo will start after 10 seconds!\r\n\nExit Program!");

    // The device leaves the bootloader: no more device events are logged.
    const QStringList before = LogLines();
    // The device comes back under a new path with the same IDs; neither the removal nor the
    // arrival changes the log or sends a second jump.
    fake_hid_unplug(BootPath);
    fake_hid_plug("/dev/hidraw6", BootVendor, BootProduct, L"BL1");
    Settle();
    EXPECT_EQ(LogLines(), before);
    EXPECT_EQ(fake_hid_frames(0x05), 1);

    // Confirming the box hides the window and leaves the device closed.
    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 5000));
    EXPECT_FALSE(form->Hid().Active());
}

TEST_F(BootFormTest, CorruptedVersionAnswerShowsNotAvailable)
{
    ChooseFile(HexLines(3));
    fake_hid_corrupt_version(1);
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(WaitLog("Update finished."));
    // An unreadable version is logged as "n.a." once, and all three lines are still programmed.
    EXPECT_EQ(LogCount("n.a."), 1);
    EXPECT_EQ(fake_hid_frames(0x03), 3);
}

TEST_F(BootFormTest, WindowKeepsWorkingWhileTheBootloaderTakesItsTime)
{
    const QString path = ChooseFile(HexLines(5));
    // The answers are held back until released: the window says what it waits for meanwhile.
    fake_hid_hold_answer(0x01, 1);
    // The version answer is held back, so the window stays on the waiting line without a version
    // or an enabled file button.
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_holding() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogLines().contains(Waiting); }, 10000));
    EXPECT_EQ(LogLines().filter("Bootloader-Version").size(), 0);
    EXPECT_FALSE(FileButtonEnabled());

    // A file dialog opened before the bootloader arrived cannot swap the file under the update.
    const QString other = WriteFile(dir, QStringLiteral("other.hex"), HexLines(3).join('\n').toLatin1());
    // A second file chosen mid-run leaves the field on the first path and is reported in red with
    // both paths.
    form->UseUpdateFile(other);
    EXPECT_EQ(Child<QLineEdit>("Edit_Crypt")->text(), path);
    const QString ignored =
        QStringLiteral("The update in progress goes on with %1; %2 is not used.").arg(path, other);
    EXPECT_EQ(LineColor(ignored), QColor(255, 0, 0));

    // Next the erase answer is held: the erasing line is shown, but "Erased. Updating..." must not
    // appear before the answer.
    fake_hid_hold_answer(0x02, 1);
    fake_hid_release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogLines().contains(Erasing); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_holding() == 1; }, 10000));
    EXPECT_EQ(LogCount("Erased. Updating..."), 0);

    fake_hid_hold_answer(0x02, 0);
    fake_hid_release();
    ASSERT_TRUE(WaitLog("Update finished."));
    // The last record matches the first file, which shows the ignored one never reached the
    // device.
    EXPECT_EQ(ProgramPayload(4), RecordBytes(HexLines(5)[4])) << "the file chosen first is programmed";
}

TEST_F(BootFormTest, DeviceGoneBeforeTheStartCommandIsReported)
{
    ChooseFile(HexLines(5));
    // The cable is pulled only after all five lines have been answered, so programming finishes
    // but no start command can follow.
    fake_hid_unplug_after_answer(5); // every line answered, then the cable is pulled
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(WaitLog("Update finished."));
    const QString gone =
        QStringLiteral("Marivo was disconnected before it could be told to start the new firmware. "
                       "Please connect Marivo again to repeat the update.");
    ASSERT_TRUE(WaitLog(gone));
    EXPECT_EQ(LineColor(gone), QColor(255, 0, 0));
    Settle();
    // No closing box, no jump frame and a closed device: the failure leaves the window ready for
    // the next plug, with the file button enabled again.
    EXPECT_EQ(form->findChild<QMessageBox *>(), nullptr) << "no promise that Marivo starts";
    EXPECT_EQ(fake_hid_frames(0x05), 0);
    EXPECT_FALSE(form->Hid().Active());
    EXPECT_TRUE(FileButtonEnabled());

    // Plugged in again, the update is repeated and this time ends with the start command.
    fake_hid_unplug_after_answer(0);
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(WaitLog("Update finished.", 2));
    ASSERT_NE(ClosingBox(), nullptr);
    EXPECT_EQ(fake_hid_frames(0x05), 1);
    // The repeat erases again, so two erase frames are seen in all.
    EXPECT_EQ(fake_hid_frames(0x02), 2);
}

TEST_F(BootFormTest, OtherDevicesOnlyLogTheirArrival)
{
    ChooseFile(HexLines(3));
    // A device with other vendor and product IDs; only its arrival and the blank line after it are
    // logged.
    fake_hid_plug("/dev/hidraw2", 0x046D, 0xC077, L"");
    ASSERT_TRUE(WaitLog("Device arrival."));
    Settle();
    EXPECT_EQ(LogLines(), QStringList({Unplug, "", "Device arrival.", ""}));
    fake_hid_unplug("/dev/hidraw2");
    ASSERT_TRUE(WaitLog("Device removed."));
    EXPECT_EQ(fake_hid_frames(0x01) + fake_hid_frames(0x02), 0);
}

TEST_F(BootFormTest, SecondArrivalDuringProgrammingStartsNothing)
{
    ChooseFile(HexLines(20));
    // Holding at frame 10 of 20 keeps programming in progress while the second bootloader arrives.
    fake_hid_hold_answer(0x03, 10);
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_holding() == 1; }, 10000));
    fake_hid_plug("/dev/hidraw6", BootVendor, BootProduct, L""); // a second bootloader
    ASSERT_TRUE(WaitLog("Device arrival.", 2));
    Settle();
    // Still one version request and one erase: the second arrival is logged but starts no second
    // run.
    EXPECT_EQ(fake_hid_frames(0x01), 1);
    EXPECT_EQ(fake_hid_frames(0x02), 1);
    EXPECT_EQ(LogCount("Erased. Updating..."), 1);
    fake_hid_release();
    ASSERT_TRUE(WaitLog("Update finished."));
    EXPECT_EQ(fake_hid_frames(0x03), 20);
}

TEST_F(BootFormTest, NothingIsErasedWithoutAGoodFile)
{
    // No file yet.
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    // Without a file the bootloader is refused before erasing and its handle is closed again.
    ASSERT_TRUE(WaitLogStartingWith("No valid update file has been chosen."));
    EXPECT_EQ(fake_hid_frames(0x02), 0);
    EXPECT_EQ(fake_hid_open_handles(), 0);
    fake_hid_unplug(BootPath);
    ASSERT_TRUE(WaitLog("Device removed."));

    // A file with a bad record, or one cut short at a line end, is refused with the reason.
    QStringList badRecord = HexLines(5);
    // One hex digit in the third line is flipped so that its checksum no longer matches.
    badRecord[2][5] = badRecord[2][5] == u'0' ? u'1' : u'0';
    const struct {
        QStringList lines;
        const char *reason;
    } refused[] = {
        {badRecord, "Line 3 is not an Intel-HEX record: its checksum is wrong."},
        {HexLines(5).mid(0, 4), "The file has no end-of-file record: it is incomplete, perhaps cut short."},
    };
    // Starts at one because of the plug made at the top of the test; after each plug it equals the
    // number of "No valid update file" lines logged so far.
    int arrivals = 1;
    for (const auto &r : refused) {
        // A good file is chosen first to show that a refused file also clears the earlier choice,
        // leaving the field empty.
        ChooseFile(HexLines(5)); // a good choice first: the refused file replaces it
        ChooseFile(r.lines);
        // The n-th refusal sits at index n - 1; a missing refusal yields an empty string, which
        // then fails the contains check.
        const QString refusal = LogLines().filter("is refused").value(arrivals - 1);
        EXPECT_TRUE(refusal.contains(r.reason)) << qPrintable(refusal);
        EXPECT_EQ(LineColor(refusal), QColor(255, 0, 0));
        EXPECT_TRUE(Child<QLineEdit>("Edit_Crypt")->text().isEmpty());
        EXPECT_FALSE(Child<QLabel>("Image_Instruct")->isVisible());
        fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
        ASSERT_TRUE(WaitLog("Device arrival.", ++arrivals));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return LogLines().filter("No valid update file").size() == arrivals; }, 10000));
        EXPECT_EQ(fake_hid_frames(0x02), 0) << r.reason;
        fake_hid_unplug(BootPath);
        ASSERT_TRUE(WaitLog("Device removed.", arrivals));
    }

    // A good file, then plugging again, updates.
    ChooseFile(HexLines(5));
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(WaitLog("Update finished."));
    EXPECT_EQ(fake_hid_frames(0x02), 1);
}

TEST_F(BootFormTest, BootloaderThatRefusesBlockingModeIsLeftForTheNextArrival)
{
    ChooseFile(HexLines(3));
    // The first attempt to set the device's mode fails, so nothing is sent and the handle is
    // closed, but the window still waits for the next arrival.
    fake_hid_fail_nonblocking(1);
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(WaitLog("Device arrival."));
    Settle();
    EXPECT_EQ(fake_hid_frames(0x01) + fake_hid_frames(0x02), 0);
    EXPECT_EQ(fake_hid_open_handles(), 0);

    fake_hid_fail_nonblocking(0);
    ReplugUntilFinished();
    EXPECT_EQ(fake_hid_frames(0x03), 3);
}

TEST_F(BootFormTest, SilentBootloaderIsReported)
{
    // The frame type left unanswered, the start of the expected red message, and how many erase
    // frames go out before it.
    struct Case {
        unsigned char silent;
        const char *start;
        int erases;
    };
    const Case cases[] = {
        {0x01, "The bootloader version cannot be read: the device does not answer. Nothing was erased.", 0},
        {0x02, "Erasing failed: the device does not answer. The update was not started.", 1},
    };
    for (const Case &c : cases) {
        // Calling SetUp again assigns a new window, and the assignment destroys the previous one,
        // so each case starts with a fresh form.
        SetUp();
        ChooseFile(HexLines(3));
        fake_hid_set_silent(c.silent, 1);
        fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
        ASSERT_TRUE(WaitLogStartingWith(c.start)) << c.start;
        EXPECT_EQ(LineColor(LogLines().filter(c.start).value(0)), QColor(255, 0, 0));
        EXPECT_EQ(fake_hid_frames(0x02), c.erases);
        EXPECT_EQ(fake_hid_frames(0x03), 0);
        EXPECT_EQ(fake_hid_open_handles(), 0) << "closed, so that plugging again retries";
        // After either failure the progress panel stays hidden and the handle is closed, so
        // plugging in again starts over.
        EXPECT_FALSE(Child<QWidget>("Panel_ProgressBar")->isVisible());
    }
}

TEST_F(BootFormTest, FailedUpdateIsNeverReportedAsFinished)
{
    struct Case {
        std::function<void()> arrange;
        QString line;
    };
    const Case cases[] = {
        {[] { fake_hid_unplug_at_program(100); },
         "Update failed at line 100 of 450: the device is not connected any more."},
        {[] { fake_hid_drop_program_answers(3); },
         "Update failed at line 1 of 450: the device does not answer."},
    };
    for (const Case &c : cases) {
        SetUp();
        ChooseFile(HexLines(450));
        c.arrange();
        fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
        ASSERT_TRUE(WaitLogStartingWith(c.line)) << qPrintable(c.line);
        EXPECT_EQ(LineColor(LogLines().filter(c.line).value(0)), QColor(255, 0, 0));
        Settle();
        EXPECT_EQ(LogCount("Update finished."), 0);
        EXPECT_EQ(fake_hid_frames(0x05), 0) << "no jump";
        // The bar stays below 100 and no start command goes out, so a failed run never looks
        // finished.
        EXPECT_LT(Bar(), 100);
        EXPECT_FALSE(form->Hid().Active());
        EXPECT_TRUE(FileButtonEnabled());
    }
    // Plugged in again, the update runs from the start.
    ReplugUntilFinished();
    // The repeated run erases again before programming from the first line.
    EXPECT_EQ(fake_hid_frames(0x02), 2);
}

TEST_F(BootFormTest, ClosingDuringProgrammingStopsTheRun)
{
    ChooseFile(HexLines(50));
    // The first program frame gets no answer, so the run is stopped while it waits when the window
    // is closed.
    fake_hid_set_silent(0x03, 1);
    fake_hid_plug(BootPath, BootVendor, BootProduct, L"");
    ASSERT_TRUE(QTest::qWaitFor([] { return fake_hid_frames(0x03) >= 1; }, 10000));
    form->close();
    const int frames = fake_hid_frames(0x03);
    Settle();
    // The frame count taken right after closing must not grow during the quiet period.
    EXPECT_EQ(fake_hid_frames(0x03), frames) << "nothing is sent after the window closed";
    EXPECT_EQ(LogCount("Update finished."), 0);
    EXPECT_EQ(fake_hid_frames(0x05), 0);
}

TEST(BootLog, AddColoredStringKeepsTheLogColour)
{
    App();
    QTextEdit log;
    // A static call on a plain QTextEdit, so no window is needed.
    TFormBoot::AddColoredString(&log, "first", QColor(255, 0, 0));
    log.insertPlainText("typed\n");
    TFormBoot::AddColoredString(&log, "second", QColor(0, 0, 255));
    const QTextBlock first = log.document()->begin();
    const QTextCharFormat format = first.begin().fragment().charFormat();
    EXPECT_EQ(first.text(), "first");
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    // Each coloured line is written in Tahoma at 11 points.
    EXPECT_EQ(format.fontPointSize(), 11);
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList({"Tahoma"}));
    // The text typed after the first call does not take the red, so the earlier colour was put
    // back after the insertion.
    EXPECT_NE(first.next().begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0))
        << "the colour before the call is restored";
    EXPECT_EQ(first.next().next().begin().fragment().charFormat().foreground().color(), QColor(0, 0, 255));
}

} // namespace
