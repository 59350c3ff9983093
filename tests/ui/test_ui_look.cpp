// Every page, tab and popup of the tool as a newcomer first sees it, against the simulated
// transponder so that the pages hold real values: each visible text must read against what is
// drawn behind it (contrast 4.5:1 at least), must be whole in its rectangle, and no page may
// need sideways scrolling in the 640 x 480 window. The program runs once at 100 % and once at
// 200 % (QT_SCALE_FACTOR=2), each time with the style's palette and with a dark one.
#include "ConfigBackupFlow.h"
#include "DevSimProcess.h"
#include "FormRxData.h"
#include "TextColours.h"
#include "UsbSessionRig.h"
#include "uMR_AppDataModul.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Values as long as a real boat's (a nine-digit MMSI, a long name and ship type, a six-character
// call sign), the own messages every second so that Sent Data is filled, and two vessels around
// for the ship list.
const char *const kScenario = R"({
  "config": {"MMSI": "244820510", "SSD": ["PF7321", "WILHELMINA V ORANJE", 12, 3, 2, 2], "VSD": 37,
             "SAIS": 1},
  "own": {"position_period": 1, "static_period": 1, "long_range_period": 1},
  "vessels": [
    {"mmsi": 219012345, "class": "A", "name": "NORDIC TANKER", "callsign": "OXNT2", "type": 80,
     "destination": "KIEL", "bow": 150, "stern": 33, "port": 16, "starboard": 16, "draught": 102,
     "lat": 54.3300, "lon": 10.1500, "sog": 9.8, "cog": 205, "heading": 206, "period": 1},
    {"mmsi": 211998877, "class": "B", "name": "SEA OTTER", "callsign": "DK2X", "type": 37,
     "bow": 9, "stern": 3, "port": 2, "starboard": 2, "lat": 54.3250, "lon": 10.1450,
     "sog": 5.5, "cog": 140, "period": 1}
  ]
})";

// Failures on parts that another developer is changing at the same time (the map window, the
// Diagnostics Status lists, the Connection page's port box and link groups, the version popup's
// production date, the restore table): such a failure is entered here until both changes are
// merged. Each entry: a pattern for the finding's line (page and part), the kind of problem
// ("contrast", "cut off"), and why it waits. None of those parts fails at the time of writing.
struct TKnownFailure {
    const char *part;
    const char *problem;
    const char *why;
};
const std::vector<TKnownFailure> kKnownFailures = {};

// A finding names the part: its object name, or its class, text and the nearest named parent.
QString PartName(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return QStringLiteral("%1 in %2")
                .arg(QLatin1String(w->metaObject()->className()), p->objectName());
    return QLatin1String(w->metaObject()->className());
}

QString Plain(QString text)
{
    // Mnemonic ampersands are not drawn.
    return text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

// The background the text in `r` is drawn on: the middle pixel of the area by lightness. Text
// covers far less than half of its rectangle, and a gradient (a button's face) counts as one.
QColor Behind(const QImage &shot, const QRect &r)
{
    QList<QRgb> pixels;
    const QRect area = r.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            pixels << shot.pixel(x, y);
    if (pixels.isEmpty())
        return QColor();
    const auto middle = pixels.begin() + pixels.size() / 2;
    std::nth_element(pixels.begin(), middle, pixels.end(),
                     [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    return QColor::fromRgb(*middle);
}

// One text as drawn: where (in the widget), in what colour, and how wide it must be to be whole.
struct TText {
    QString text;
    QRect rect;
    QColor ink;
    int needed = 0;     // width the text needs, 0: not checked
    int neededHigh = 0; // height the text needs, 0: not checked
};

QList<TText> TextsOf(QWidget *w)
{
    QList<TText> texts;
    const QPalette &pal = w->palette();
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().trimmed().isEmpty())
            return texts;
        const QRect r = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                       -label->margin());
        TText t{label->text(), r, pal.color(label->foregroundRole())};
        if (label->wordWrap()) {
            t.neededHigh = label->heightForWidth(label->width());
        } else {
            const QSize hint = label->minimumSizeHint();
            t.needed = hint.width() - (label->width() - r.width());
            t.neededHigh = hint.height() - (label->height() - r.height());
        }
        texts << t;
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (button->text().trimmed().isEmpty())
            return texts;
        const QString text = Plain(button->text());
        const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        TText t{text, button->rect(), pal.color(button->foregroundRole())};
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = text;
        if (qobject_cast<QPushButton *>(button)) {
            t.rect = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            t.needed = button->fontMetrics().horizontalAdvance(text) + iconWidth;
        } else if (qobject_cast<QToolButton *>(button)) {
            t.rect = button->rect().adjusted(3, 3, -3, -3);
            t.needed = button->fontMetrics().horizontalAdvance(text) + iconWidth;
        } else {
            // Check boxes and radio buttons: indicator and text side by side.
            t.rect = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, button);
            t.needed = button->sizeHint().width() - (button->width() - t.rect.width());
            t.rect = t.rect.intersected(button->rect());
        }
        texts << t;
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        if (box->title().isEmpty())
            return texts;
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = Plain(box->title());
        opt.lineWidth = 1;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        QRect r = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        TText t{opt.text, r.intersected(box->rect()), pal.color(QPalette::WindowText)};
        t.needed = box->fontMetrics().horizontalAdvance(opt.text) + (r.left() - t.rect.left()) +
                   std::max(0, r.right() - t.rect.right());
        texts << t;
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        // The tabs in view: the bar less its scroll arrows, when it shows them.
        QRect inView = bar->rect();
        for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
            if (arrow->isVisible())
                inView.setRight(std::min(inView.right(), arrow->geometry().left() - 1));
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QColor own = bar->tabTextColor(i);
            // The caption inside the tab's frame.
            const QRect tab = bar->tabRect(i);
            TText t{bar->tabText(i), tab.adjusted(4, 4, -4, -4).intersected(inView),
                    own.isValid() ? own : pal.color(bar->foregroundRole())};
            // A tab partly or wholly behind the scroll arrows is cut off.
            t.needed = inView.contains(tab) ? 0 : tab.width() - 8;
            texts << t;
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        const bool hint = edit->text().isEmpty();
        const QString text = hint ? edit->placeholderText() : edit->text();
        if (text.isEmpty() || edit->echoMode() != QLineEdit::Normal)
            return texts;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        const QMargins margins = edit->textMargins();
        QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        r = r.marginsRemoved(margins).adjusted(2, 0, -2, 0); // QLineEdit's own margin beside the text
        TText t{text, r, pal.color(hint ? QPalette::PlaceholderText : QPalette::Text)};
        t.needed = edit->fontMetrics().horizontalAdvance(text);
        texts << t;
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable() || combo->currentText().isEmpty())
            return texts;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.currentText = combo->currentText();
        const QRect r =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        TText t{combo->currentText(), r, pal.color(QPalette::ButtonText)};
        t.needed = combo->fontMetrics().horizontalAdvance(combo->currentText());
        texts << t;
    } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
        for (int i = 0; i < header->count(); ++i) {
            const int at = header->sectionViewportPosition(i);
            const QRect section = header->orientation() == Qt::Horizontal
                                      ? QRect(at, 0, header->sectionSize(i), header->height())
                                      : QRect(0, at, header->width(), header->sectionSize(i));
            const QString text = header->model()->headerData(i, header->orientation()).toString();
            if (!header->isSectionHidden(i) && !text.isEmpty())
                texts << TText{text,
                               section.adjusted(3, 3, -3, -3).intersected(header->viewport()->geometry()),
                               pal.color(QPalette::ButtonText)};
        }
    } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        // The cells in view; a cell elides a text too long for its column on purpose ("...").
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row)
            for (int col = 0; col < model->columnCount(view->rootIndex()); ++col) {
                const QModelIndex index = model->index(row, col, view->rootIndex());
                const QRect cell = view->visualRect(index).intersected(view->viewport()->rect());
                const QString text = index.data().toString();
                if (cell.isEmpty() || text.trimmed().isEmpty() || view->indexWidget(index))
                    continue;
                const QVariant foreground = index.data(Qt::ForegroundRole);
                const bool selected = view->selectionModel() && view->selectionModel()->isSelected(index);
                const QColor ink = foreground.isValid() ? foreground.value<QBrush>().color()
                                   : selected           ? pal.color(QPalette::HighlightedText)
                                                        : pal.color(QPalette::Text);
                texts << TText{text, cell.translated(view->viewport()->pos()).adjusted(2, 2, -2, -2), ink};
            }
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        if (!plain->toPlainText().trimmed().isEmpty())
            texts << TText{plain->toPlainText().section(QLatin1Char('\n'), 0, 0),
                           plain->viewport()->geometry(), plain->palette().color(QPalette::Text)};
    } else if (auto *rich = qobject_cast<QTextEdit *>(w)) {
        if (!rich->toPlainText().trimmed().isEmpty())
            texts << TText{rich->toPlainText().section(QLatin1Char('\n'), 0, 0), rich->viewport()->geometry(),
                           rich->palette().color(QPalette::Text)};
    }
    return texts;
}

// Checks one window as it is drawn now; every problem becomes one line of Findings.
class TLook {
public:
    void Check(QWidget &window, const QString &where)
    {
        QApplication::processEvents();
        // What is drawn: the window, and the whole content of each scroll area (also the part
        // scrolled out of view, which the operator reaches by scrolling down).
        QHash<const QWidget *, QImage> shots;
        shots.insert(&window, window.grab().toImage());
        // A picture of each for a look by eye, when asked for.
        if (const QString folder = qEnvironmentVariable("SVOX_SHOTS_DIR"); !folder.isEmpty())
            shots[&window].save(
                QStringLiteral("%1/%2%3.png")
                    .arg(folder, ShotPrefix,
                         QString(where).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                                QStringLiteral("_"))));
        for (QScrollArea *area : window.findChildren<QScrollArea *>()) {
            if (!area->isVisible() || !area->widget())
                continue;
            shots.insert(area->widget(), area->widget()->grab().toImage());
            if (area->horizontalScrollBar()->maximum() > 0)
                Add(where, area, QString(),
                    QStringLiteral("needs sideways scrolling: its content is %1 px wide, the view %2 px")
                        .arg(area->widget()->minimumSizeHint().width())
                        .arg(area->viewport()->width()));
        }
        for (QWidget *w : window.findChildren<QWidget *>()) {
            // Inactive controls are greyed on purpose.
            if (!w->isVisible() || !w->isEnabled() || w->isWindow())
                continue;
            const QList<TText> texts = TextsOf(w);
            if (texts.isEmpty())
                continue;
            const QWidget *root = RootOf(w, window, shots);
            const QImage &shot = shots[root];
            const qreal dpr = shot.devicePixelRatio();
            for (const TText &t : texts) {
                if (t.rect.isEmpty()) {
                    Add(where, w, t.text, QStringLiteral("out of sight: has no room at all"));
                    continue;
                }
                const QRectF onShot(QPointF(w->mapTo(root, t.rect.topLeft())) * dpr,
                                    QSizeF(t.rect.size()) * dpr);
                const QColor background = Behind(shot, onShot.toRect());
                const double ratio = TextColours::ContrastRatio(t.ink, background);
                if (ratio < TextColours::MinContrast)
                    Add(where, w, t.text,
                        QStringLiteral("contrast %1:1 (text %2 on %3)")
                            .arg(ratio, 0, 'f', 2)
                            .arg(t.ink.name(), background.name()));
                if (t.needed > t.rect.width())
                    Add(where, w, t.text,
                        QStringLiteral("cut off: needs %1 px, has %2 px").arg(t.needed).arg(t.rect.width()));
                if (t.neededHigh > t.rect.height())
                    Add(where, w, t.text,
                        QStringLiteral("cut off: needs %1 px high, has %2 px")
                            .arg(t.neededHigh)
                            .arg(t.rect.height()));
            }
            CheckInsideParents(where, w, root);
        }
    }

    QStringList Findings() const { return FFindings; }
    // Starts the names of the pictures.
    QString ShotPrefix;

private:
    static const QWidget *RootOf(const QWidget *w, const QWidget &window,
                                 const QHash<const QWidget *, QImage> &shots)
    {
        for (const QWidget *p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (shots.contains(p))
                return p;
        return &window;
    }

    // A part that reaches past the right or left edge of a parent is cut off there.
    void CheckInsideParents(const QString &where, QWidget *w, const QWidget *root)
    {
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            const int left = w->mapTo(p, QPoint(0, 0)).x();
            if (left < -1 || left + w->width() > p->width() + 1) {
                Add(where, w, QString(),
                    QStringLiteral("cut off at the side by %1: spans %2..%3 px of its %4 px")
                        .arg(PartName(p))
                        .arg(left)
                        .arg(left + w->width())
                        .arg(p->width()));
                return;
            }
            if (p == root)
                return;
        }
    }

    void Add(const QString &where, const QWidget *w, const QString &text, const QString &problem)
    {
        QString line = QStringLiteral("%1: %2 (%3)")
                           .arg(where, PartName(w), QLatin1String(w->metaObject()->className()));
        if (!text.isEmpty())
            line += QStringLiteral(" \"%1\"").arg(text.left(60));
        line += QStringLiteral(": ") + problem;
        if (!FFindings.contains(line))
            FFindings << line;
    }

    QStringList FFindings;
};

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x24, 0x24, 0x24), text(0xF0, 0xF0, 0xF0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xA8, 0xA8, 0xA8));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x6C, 0xB4, 0xF5));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(0x60, 0x60, 0x60));
    p.setColor(QPalette::Midlight, QColor(0x4A, 0x4A, 0x4A));
    p.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::Shadow, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

class LookTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        original = QApplication::palette();
        if (GetParam())
            QApplication::setPalette(DarkPalette());
        QFile f(rig.FilePath(QStringLiteral("scenario.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kScenario);
        f.close();
        ASSERT_TRUE(sim.Start({QStringLiteral("--scenario"), f.fileName()})) << sim.Error().toStdString();
        rig.Open(0.1);
        opened = true;
        rig.Window().AttachShipList(new TForm_ShipList(rig.Program().Targets(), pictures));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.Window()));
        look.ShotPrefix =
            QStringLiteral("x%1_%2_").arg(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")),
                                          QLatin1String(GetParam() ? "dark" : "style"));
    }
    void TearDown() override
    {
        if (opened)
            rig.Close();
        QApplication::setPalette(original);
    }

    // Waits until the page shown has read its values and the window is usable again.
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.WaitIdle() && !rig.Window().Busy(); }, 15000));
        QApplication::processEvents();
    }
    void CheckWindow(const QString &where)
    {
        EXPECT_EQ(rig.Window().size(), QSize(640, 480)) << where.toStdString();
        look.Check(rig.Window(), where);
    }
    // Every visible sub-page of a page with tabs.
    void CheckTabs(const char *tabsName, const QString &page)
    {
        auto *tabs = rig.Find<QTabWidget>(tabsName);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            Settle();
            CheckWindow(page + QStringLiteral(" / ") + tabs->tabText(i));
        }
    }
    void CheckPopup(QWidget &popup, const QString &where)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup)) << where.toStdString();
        look.Check(popup, where);
    }
    // Lines of the check that are not known, and the known ones that no longer fail.
    void Report()
    {
        QStringList unexpected;
        for (const QString &line : look.Findings()) {
            bool known = false;
            for (const TKnownFailure &k : kKnownFailures)
                if (QRegularExpression(QString::fromLatin1(k.part)).match(line).hasMatch() &&
                    line.contains(QLatin1String(k.problem)))
                    known = true;
            if (!known)
                unexpected << line;
        }
        EXPECT_TRUE(unexpected.isEmpty())
            << (GetParam() ? "dark palette, " : "style palette, ") << "scale "
            << qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toStdString() << ":\n"
            << unexpected.join(QLatin1Char('\n')).toStdString();
    }

    QPalette original;
    bool opened = false;
    const TDataModule2 pictures; // outlives the window's ship list
    TDevSimProcess sim;
    TUsbSessionRig rig;
    TLook look;
};

} // namespace

TEST_P(LookTest, EveryPageTabAndPopupIsReadableWholeAndFitsTheWindow)
{
    auto *pages = rig.Find<QTabWidget>("TabControl_Main");
    // Before any device: the start page and the Connection page.
    CheckWindow(QStringLiteral("start page"));
    rig.Find<QPushButton>("Button_Connection")->click();
    CheckWindow(QStringLiteral("Connection, no device"));

    ASSERT_TRUE(rig.Connect(sim.PtyPath()));
    Settle();
    // Own messages of every kind have reached Sent Data.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !rig.Find<QLabel>("Label_SentData_Static_ShipType_Value")->text().isEmpty() &&
                   !rig.Find<QLabel>("Label_SentData_Static_Name_Value")->text().isEmpty() &&
                   !rig.Find<QLabel>("Label_SentData_LongRange_MMSI_Value")->text().isEmpty();
        },
        15000));
    const struct {
        TMainPage page;
        const char *name;
        const char *tabs;
    } mainPages[] = {
        {TMainPage::Connection, "Connection", nullptr},
        {TMainPage::BaseInput, "Basic Setup", nullptr},
        {TMainPage::Setup, "Advanced", "TabControl_Setup"},
        {TMainPage::Diagnostics, "Diagnostics", "TabControl_Diagnostics"},
        {TMainPage::Start, "start page", nullptr},
    };
    for (const auto &p : mainPages) {
        pages->setCurrentIndex(int(p.page));
        Settle();
        if (p.tabs)
            CheckTabs(p.tabs, QString::fromLatin1(p.name));
        else
            CheckWindow(QString::fromLatin1(p.name));
    }

    // The ship list, once both vessels are in it.
    pages->setCurrentIndex(int(TMainPage::Diagnostics));
    rig.Find<QTabWidget>("TabControl_Diagnostics")->setCurrentIndex(int(TDiagPage::ReceivedData));
    Settle();
    rig.Find<QPushButton>("Button_ReceivedData_OpenShiplist")->click();
    auto *shipList = rig.Window().findChild<TForm_ShipList *>();
    auto *ships = rig.Find<QListView>("ListView_ShipList");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ships->model()->rowCount() == 2; }, 20000));
    CheckPopup(*shipList, QStringLiteral("ship list"));
    shipList->close();

    // The popups.
    pages->setCurrentIndex(int(TMainPage::BaseInput));
    Settle();
    TInfoPopup &info = rig.Probe().Popup();
    info.ShowMessage(QStringLiteral(
        "Hardware switch active!\r\nYou cannot disable CPA while the Hardware switch is set."));
    CheckPopup(info, QStringLiteral("information popup"));
    info.close();

    rig.Find<QPushButton>("Button_Info")->click();
    auto *version = rig.Find<QDialog>("Popup_Ver_Info");
    CheckPopup(*version, QStringLiteral("version popup"));
    rig.Find<QPushButton>("Button_InfoOnReset")->click();
    CheckPopup(*version, QStringLiteral("version popup, factory reset"));
    rig.Find<QPushButton>("Button_Info_About")->click();
    CheckPopup(*rig.Find<QDialog>("Popup_About"), QStringLiteral("About"));
    rig.Find<QDialog>("Popup_About")->close();
    version->close();

    auto *help = rig.Find<QWidget>("Form_WiFi_Help");
    help->show();
    CheckPopup(*help, QStringLiteral("WiFi help"));
    help->close();

    // The backup: the choice, then the table of a restore.
    rig.Find<QPushButton>("Button_ConfigBackup")->click();
    CheckPopup(*rig.Find<QDialog>("Dialog_ConfigBackup"), QStringLiteral("Backup"));
    rig.Find<QDialog>("Dialog_ConfigBackup")->close();
    auto *flow = rig.Window().findChild<TConfigBackupFlow *>();
    const QString copy = rig.FilePath(QStringLiteral("copy.json"));
    flow->SaveTo(copy);
    info.close();
    QJsonObject changed = ReadJson(copy);
    QJsonObject items = changed[QStringLiteral("items")].toObject();
    items[QStringLiteral("SSD")] = QJsonArray({"PF7321", "ANOTHER NAME", "12", "3", "2", "2"});
    items[QStringLiteral("CPA")] = QJsonArray({"27", "12", "1"});
    changed[QStringLiteral("items")] = items;
    QFile file(rig.FilePath(QStringLiteral("restore.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(changed).toJson());
    file.close();
    flow->RestoreFrom(file.fileName());
    auto *restore = rig.Window().findChild<QDialog *>(QStringLiteral("Dialog_ConfigRestore"));
    ASSERT_NE(restore, nullptr) << (info.isVisible() ? info.Text().toStdString() : "");
    CheckPopup(*restore, QStringLiteral("restore"));
    restore->close();

    Report();
}

INSTANTIATE_TEST_SUITE_P(Palettes, LookTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("Dark") : std::string("Style");
                         });

// A state colour is kept where it reads, and otherwise shown as the nearest shade of its hue that
// does: darker on a light background, lighter on a dark one, black or white at the extremes.
TEST(TextColours, StateColoursReadOnEveryBackground)
{
    const struct {
        QColor wanted, background;
        bool kept;
    } cases[] = {
        {QColor(0x00, 0x80, 0x00), Qt::white, true},                 // green on white: 5.1:1
        {QColor(0x00, 0x80, 0x00), QColor(0xEF, 0xEF, 0xEF), false}, // the window: 4.47:1
        {QColor(0xEC, 0x69, 0x1D), QColor(0xEF, 0xEF, 0xEF), false}, // orange: 2.8:1
        {QColor(0xE3, 0x05, 0x13), QColor(0x35, 0x35, 0x35), false}, // red on a dark window
        {QColor(0xF0, 0xF8, 0xFF), QColor(0x35, 0x35, 0x35), true},  // the light text on dark
        {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), false}, // grey on the same grey
    };
    for (const auto &c : cases) {
        const QColor shown = TextColours::ReadableOn(c.wanted, c.background);
        const std::string what =
            (c.wanted.name() + QStringLiteral(" on ") + c.background.name()).toStdString();
        EXPECT_GE(TextColours::ContrastRatio(shown, c.background), TextColours::MinContrast) << what;
        EXPECT_EQ(shown == c.wanted, c.kept) << what << " shown as " << shown.name().toStdString();
        if (c.wanted.hslSaturation() > 0 && shown.hslSaturation() > 0) {
            EXPECT_NEAR(shown.hslHue(), c.wanted.hslHue(), 6) << what;
        }
    }
    EXPECT_NEAR(TextColours::ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}
