// The main window at the keyboard and for a screen reader: the Tab chain through every page,
// a spoken name for every control, lamps and alarm switches that say their state, and the
// shortcut and Enter key that save the page shown.
#include "AlarmSwitch.h"
#include "DevSimProcess.h"
#include "DeviceStatusBar.h"
#include "KeyboardAccess.h"
#include "LedRow.h"
#include "PageAnchor.h"
#include "SetupPagesHost.h"
#include "Program.h"
#include "Unit_SVOX.h"
#include "UsbSessionRig.h"
#include "uMR_ScanSequencer.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRecursiveMutex>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString Names(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (const QWidget *w : widgets)
        names << w->objectName() + QLatin1Char('(') + QLatin1String(w->metaObject()->className()) +
                     QLatin1Char(')');
    return names.join(QLatin1Char(' '));
}

// What a screen reader says a control is: its own name, its text, or the label that names it
// (list boxes on Linux give their value as name and their label as a relation).
QString SpokenName(QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w);
    if (!spoken)
        return QString();
    QString name = spoken->text(QAccessible::Name);
    for (const auto &[label, relation] : spoken->relations(QAccessible::Labelled))
        name += QLatin1Char(' ') + label->text(QAccessible::Name);
    return name;
}

// A spoken name that says something: not empty, not a symbol alone.
bool SaysSomething(const QString &spoken)
{
    return spoken.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// The items of a view that the operator can select and that say nothing ("view[row,column]"). In
// a list that only shows text, an empty cell is as blank to the eye as to the ear.
QStringList SilentItems(QAbstractItemView *view)
{
    QStringList silent;
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = spoken ? spoken->tableInterface() : nullptr;
    const QAbstractItemModel *model = view->model();
    if (!table || !model || view->selectionMode() == QAbstractItemView::NoSelection)
        return silent;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            if (!(model->index(row, column, view->rootIndex()).flags() & Qt::ItemIsSelectable))
                continue;
            QAccessibleInterface *cell = table->cellAt(row, column);
            if (!cell || !SaysSomething(cell->text(QAccessible::Name)))
                silent << QStringLiteral("%1[%2,%3]").arg(view->objectName()).arg(row).arg(column);
        }
    return silent;
}

// An exclusive group of radio buttons is one Tab stop (arrows move inside): the group stands
// for each of its buttons.
const void *TabStop(const QWidget *w)
{
    const auto *radio = qobject_cast<const QRadioButton *>(w);
    if (!radio)
        return w;
    if (radio->group() && radio->group()->exclusive())
        return radio->group();
    return radio->autoExclusive() ? static_cast<const void *>(radio->parentWidget()) : w;
}

class MainWindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<TProgram>(
            TMainFormOptions{TTiming{0.05}, dir.filePath(QStringLiteral("~test_SVOX_ProgTool.fds"))});
        window = &program->Window();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    template <class T>
    T *Find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Shows a page (and sub-page) the way the operator would see it, device or not.
    void Show(int page, const char *tabs, int sub)
    {
        Find<QTabWidget>("TabControl_Main")->setCurrentIndex(page);
        if (tabs)
            Find<QTabWidget>(tabs)->setCurrentIndex(sub);
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    std::unique_ptr<TProgram> program;
    TMainForm *window = nullptr;
};

struct TPageStop {
    int page;
    const char *tabs;
    int sub;
};
const TPageStop kPages[] = {
    {0, nullptr, 0}, // the start page: nothing but the navigation
    {1, nullptr, 0},
    {2, nullptr, 0},
    {3, "TabControl_Setup", 0},
    {3, "TabControl_Setup", 1},
    {3, "TabControl_Setup", 2},
    {3, "TabControl_Setup", 3},
    {3, "TabControl_Setup", 4},
    {3, "TabControl_Setup", 5}, // 6, "Factory Reset", never shows
    {4, "TabControl_Diagnostics", 0},
    {4, "TabControl_Diagnostics", 1},
    {4, "TabControl_Diagnostics", 2},
    {4, "TabControl_Diagnostics", 3},
};

} // namespace

// From "Connection" Tab runs through the usable navigation buttons and every usable field of the
// page shown, each once, and comes back: nothing holds the focus, nothing is skipped.
TEST_F(MainWindowKeys, TabVisitsEveryFieldOfEachPageOnceAndComesBack)
{
    auto *start = Find<QPushButton>("Button_Connection");
    for (const TPageStop &stop : kPages) {
        Show(stop.page, stop.tabs, stop.sub);
        const QString where = QStringLiteral("page %1 sub %2").arg(stop.page).arg(stop.sub);
        QWidget *page = Find<QTabWidget>("TabControl_Main")->currentWidget();
        QList<QWidget *> fields;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                fields << w;

        start->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), start) << where.toStdString();
        QList<QWidget *> visited;
        // Far more steps than any page has stops: a chain that never comes back is a trap.
        for (int step = 0; step < 300; ++step) {
            QWidget *before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            ASSERT_NE(now, before) << "Tab stays on " << Names({now}).toStdString() << " on "
                                   << where.toStdString();
            if (now == start)
                break;
            visited << now;
        }
        ASSERT_EQ(QApplication::focusWidget(), start)
            << "no way back from " << where.toStdString() << ": " << Names(visited).toStdString();
        EXPECT_TRUE(visited.contains(Find<QPushButton>("Button_Info"))) << where.toStdString();
        QList<QWidget *> silent;
        for (QWidget *w : visited)
            if (!SaysSomething(SpokenName(w)))
                silent << w;
        EXPECT_TRUE(silent.isEmpty())
            << where.toStdString() << " Tab stops without a spoken name: " << Names(silent).toStdString();
        QList<const void *> stops;
        for (const QWidget *w : visited)
            stops << TabStop(w);
        QList<QWidget *> missed;
        for (QWidget *field : fields)
            if (stops.count(TabStop(field)) != 1)
                missed << field;
        EXPECT_TRUE(missed.isEmpty())
            << where.toStdString() << " missed or repeated: " << Names(missed).toStdString()
            << "\nvisited: " << Names(visited).toStdString();
    }
}

// The page area stays where it is and the window keeps its size while the corner markers, the
// lamps and the busy bar come and go.
TEST_F(MainWindowKeys, FrameKeepsItsSizeWhenMarkersLampsAndBusyBarComeAndGo)
{
    auto *pages = Find<QTabWidget>("TabControl_Main");
    const QRect frame = pages->geometry();
    const auto unchanged = [&](const char *when) {
        QApplication::processEvents();
        EXPECT_EQ(window->size(), QSize(640, 480)) << when;
        EXPECT_EQ(pages->geometry(), frame) << when;
    };
    Show(1, nullptr, 0);
    unchanged("Connection page: marker and lamps shown");
    window->ShowConnectionState(TConnectionState::csConnecting);
    unchanged("busy bar shown");
    window->ShowConnectionState(TConnectionState::csDisconnected);
    unchanged("back on the start page");
}

// Every control that has a name in the window, on every page and popup (also pages added later),
// has a spoken name that says something: not empty, not a symbol alone; so has every item of a
// list or grid that the operator can select.
TEST_F(MainWindowKeys, EveryNamedControlHasASpokenName)
{
    QList<QWidget *> silent;
    QStringList silentItems;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                             qobject_cast<QAbstractItemView *>(w) || qobject_cast<QSlider *>(w);
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!SaysSomething(SpokenName(w)))
            silent << w;
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            silentItems << SilentItems(view);
    }
    EXPECT_TRUE(silent.isEmpty()) << Names(silent).toStdString();
    EXPECT_TRUE(silentItems.isEmpty()) << silentItems.join(QLatin1Char(' ')).toStdString();
}

// A lamp, an alarm switch and the status bar's alarm symbols say in words what their colour shows, and change
// with it.
TEST(StateInWords, LampsAndAlarmSwitchesFollowTheirState)
{
    TLedRow leds;
    auto *error = leds.findChild<QWidget *>(QStringLiteral("Circle_LED_Error"));
    EXPECT_EQ(error->accessibleName(), "Error lamp: off");
    leds.SetLamp(TLedRow::Error, true);
    EXPECT_EQ(error->accessibleName(), "Error lamp: on");
    EXPECT_EQ(error->toolTip(), "Error lamp: on");
    leds.SetAllOff();
    EXPECT_EQ(error->accessibleName(), "Error lamp: off");

    TDeviceStatusBar bar;
    auto *anchor = bar.findChild<QWidget *>(QStringLiteral("Label_StatusBar_Anchor"));
    for (const bool on : {true, false}) {
        bar.SetAnchorSymbol(on);
        EXPECT_EQ(anchor->accessibleName(), on ? "Anchor alarm: on" : "Anchor alarm: off");
        EXPECT_EQ(anchor->toolTip(), anchor->accessibleName());
    }
    bar.ClearDeviceTexts();
    EXPECT_EQ(anchor->toolTip(), "");

    QWidget parent;
    TAlarmSwitch alarm(QStringLiteral("SetupCPA"), &parent);
    const struct {
        bool sw, hw;
        const char *state;
    } cases[] = {
        {true, false, "active"}, {false, true, "Hardware switch active"}, {false, false, "not active"}};
    for (const auto &c : cases) {
        alarm.ShowDeviceState(c.sw, c.hw);
        EXPECT_EQ(alarm.accessibleName(), "CPA alarm");
        EXPECT_EQ(alarm.accessibleDescription(), c.state);
        EXPECT_EQ(alarm.toolTip(), QStringLiteral("CPA alarm: ") + c.state);
    }
}

namespace {
// The anchor page in a page area with the keyboard access over it; records the saves it starts.
class SaveKeys : public ::testing::Test, public ISetupPagesHost {
protected:
    void SetUp() override
    {
        pages.addTab(anchor, QStringLiteral("Anchor"));
        pages.show();
        pages.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pages));
    }
    QLineEdit *Radius() const
    {
        return anchor->findChild<QLineEdit *>(QStringLiteral("Edit_SetupAnchor_Meter"));
    }
    QPushButton *Save() const
    {
        return anchor->findChild<QPushButton *>(QStringLiteral("Button_SetupAnchor_Save"));
    }

    bool InitialScan() const override { return false; }
    bool SettingsEditByUser() const override { return edited; }
    void SetSettingsEditByUser(bool value) override { edited = value; }
    void ShowInformation(const QString &) override {}
    void ShowInformationTitled(const QString &, const QString &) override {}
    void StartSetupSave(TReqSet job, int32_t) override { saves.push_back(job.Mask()); }
    void SetBusy(bool) override {}
    bool SelectedLinkOpen() const override { return true; }
    void SendSentence(const QString &) override {}
    void AppendConnectionStatus(const QString &) override {}

    bool edited = false;
    std::vector<uint32_t> saves;
    TSVOX_Setting settings;
    QRecursiveMutex lock;
    TDeviceStatusBar statusBar;
    QTabWidget pages;
    TPageAnchor *anchor = new TPageAnchor(*this, settings, lock, statusBar, &pages);
    TKeyboardAccess keys{pages, pages, {}};
};
} // namespace

// Ctrl+S, and Enter in a field, do what a click on the page's Save does, but only while that
// Save is offered: before anything was typed, or with the focus on a button, nothing is saved.
TEST_F(SaveKeys, ShortcutAndEnterSaveOnlyWhileSaveIsOffered)
{
    const struct {
        const char *name;
        bool typed;
        bool focusOnSave;
        QKeyCombination key;
        bool saves;
    } cases[] = {
        {"Ctrl+S after typing", true, false, Qt::CTRL | Qt::Key_S, true},
        {"Enter in the field", true, false, QKeyCombination(Qt::Key_Return), true},
        {"keypad Enter", true, false, Qt::KeypadModifier | Qt::Key_Enter, true},
        {"Ctrl+S, nothing typed", false, false, Qt::CTRL | Qt::Key_S, false},
        {"Enter, nothing typed", false, false, QKeyCombination(Qt::Key_Return), false},
        {"Enter on a button", true, true, QKeyCombination(Qt::Key_Return), false},
    };
    for (const auto &c : cases) {
        saves.clear();
        Radius()->clear();
        Radius()->setFocus();
        if (c.typed)
            QTest::keyClicks(Radius(), QStringLiteral("50"));
        ASSERT_EQ(Save()->isVisible(), c.typed) << c.name;
        QWidget *target = Radius();
        if (c.focusOnSave) {
            Save()->setFocus();
            target = Save();
        }
        QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(saves, c.saves ? std::vector<uint32_t>{ReqSets::Anchor.Mask()} : std::vector<uint32_t>{})
            << c.name;
        EXPECT_EQ(Save()->isVisible(), c.typed && !c.saves) << c.name;
        Save()->hide();
    }
}

// The whole window against the simulated transponder: the page shortcuts respect the lock
// before a read-out, and Enter in the anchor radius sends it with the store command.
TEST(KeyboardSession, PageShortcutsAndEnterReachTheDevice)
{
    TDevSimProcess sim;
    ASSERT_TRUE(sim.Start()) << sim.Error().toStdString();
    TUsbSessionRig rig;
    rig.Open(0.1);
    TMainForm &window = rig.Window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window.CurrentPage().Main, TMainPage::Start) << "Advanced is locked until a read-out";
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(window.CurrentPage().Main, TMainPage::Connection);
    ASSERT_TRUE(rig.Connect(sim.PtyPath()));
    ASSERT_TRUE(rig.WaitIdle());

    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    ASSERT_EQ(window.CurrentPage().Main, TMainPage::Setup);
    ASSERT_TRUE(rig.WaitIdle());
    window.findChild<QTabWidget *>(QStringLiteral("TabControl_Setup"))
        ->setCurrentIndex(int(TSetupPage::Anchor));
    ASSERT_TRUE(rig.WaitIdle());
    auto *radius = window.findChild<QLineEdit *>(QStringLiteral("Edit_SetupAnchor_Meter"));
    radius->setFocus();
    radius->selectAll();
    QTest::keyClicks(radius, QStringLiteral("123"));
    const qsizetype mark = sim.ReceivedLines().size();
    QTest::keyClick(radius, Qt::Key_Return);
    QStringList sent;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            sent = sim.ReceivedLines().mid(mark);
            return sent.filter(QStringLiteral("PMRV,SET,SAVE")).size() == 1;
        },
        10000));
    EXPECT_EQ(sent.filter(QStringLiteral("PMRV,SET,ANCHOR,123,")).size(), 1) << sent.join(' ').toStdString();
}

// Screenshots of the main pages at this run's scaling into SVOX_SHOTS_DIR, for a look by eye
// (QT_SCALE_FACTOR=2 for 200 %); skipped without it.
TEST_F(MainWindowKeys, Screenshots)
{
    const QString folder = qEnvironmentVariable("SVOX_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "SVOX_SHOTS_DIR not set";
    QDir().mkpath(folder);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    for (const QSize size : {QSize(640, 480), QSize(1400, 800)}) {
        window->resize(size);
        for (const TPageStop &stop : kPages) {
            Show(stop.page, stop.tabs, stop.sub);
            const QString file = QStringLiteral("%1/x%2_%3w_page%4_%5.png")
                                     .arg(folder, scale)
                                     .arg(size.width())
                                     .arg(stop.page)
                                     .arg(stop.sub);
            EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        }
    }
    Find<QPushButton>("Button_Info")->click();
    Find<QPushButton>("Button_Info_About")->click();
    for (const char *popup : {"Popup_Ver_Info", "Popup_About"}) {
        auto *dialog = Find<QWidget>(popup);
        ASSERT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog)) << popup;
        const QString file = QStringLiteral("%1/x%2_%3.png").arg(folder, scale, QLatin1String(popup));
        EXPECT_TRUE(dialog->grab().save(file)) << file.toStdString();
    }
}
