/*
 * Shows the received AIS targets in one window with two stacked panes: a sortable list and the
 * details of one target. UpdateRxDataLists refreshes the store's lists and UpdateRxDataForm
 * redraws the panes. A touch, wheel, key or scroll on the list sets a hold count; until it runs
 * out, the store is not re-sorted and the list is not refilled. An optional map, set through
 * SetMap, shows its buttons and centres on a clicked target. A target clicked on the map is passed
 * back, and the form selects it when the window is next activated.
 */
#include "FormRxData.h"

#include "ConnectionSymbol.h"
#include "ShipListDelegate.h"
#include "ShipListModel.h"
#include "uMR_AppDataModul.h"
#include "uMR_ShipListMap.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int CLIENT_WIDTH = 334;
constexpr int CLIENT_HEIGHT = 480;
constexpr int NAME_FONT_SIZE = 15;
constexpr int SORT_ICON_SIZE = 24;

QString CountText(qsizetype count)
{
    return QStringLiteral("AIS Objects found: %1  [Scroll LIST to show additional Ships]").arg(count);
}

// One sort mode: the parameter handed to the store and the text shown beside the sort button's
// icon.
struct TSortStep {
    TSortParam Param;
    const char *Caption;
};
// By the sort button's image index: A to Z, Z to A, distance ascending, distance descending.
constexpr TSortStep SortSteps[] = {{TSortParam::spNameUp, "Name up"},
                                   {TSortParam::spNameDown, "Name down"},
                                   {TSortParam::spDistanceUp, "Distance up"},
                                   {TSortParam::spDistanceDown, "Distance down"}};

QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QToolButton *NamedButton(const char *name, const char *caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    return button;
}

// A tool bar strip: the widgets from the left, the caption centred.
QWidget *ToolBar(QWidget *parent, const QString &caption, const char *captionName,
                 std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right)
{
    auto *bar = new QWidget(parent);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    for (QWidget *w : left)
        row->addWidget(w);
    // The caption takes the row's only stretch, so the left widgets pack to the left edge and the
    // right widgets to the right edge.
    row->addWidget(NamedLabel(captionName, caption, bar), 1, Qt::AlignCenter);
    for (QWidget *w : right)
        row->addWidget(w);
    return bar;
}

// Escape and the Back key both act as back: they leave the details pane, or close the window from
// the list pane.
bool IsBackKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}
} // namespace

// Qt::Window makes the form a top-level window even with a parent. The list pane is added to the
// stack first, so it is the pane shown at the start.
TForm_ShipList::TForm_ShipList(TRxLists &store, const TDataModule2 &pictures, QWidget *parent)
    : QWidget(parent, Qt::Window), FStore(store), FPictures(pictures), FModel(new TShipListModel(this))
{
    setObjectName(QStringLiteral("Form_ShipList"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowModality(Qt::WindowModal);
    resize(CLIENT_WIDTH, CLIENT_HEIGHT);

    FPanes = new QStackedWidget(this);
    FPanes->setObjectName(QStringLiteral("Stack_ShipList"));
    FDetailsPane = BuildDetailsPane();
    FListPane = BuildListPane();
    FPanes->addWidget(FListPane);
    FPanes->addWidget(FDetailsPane);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanes);
}

// A null map hides the map buttons of both panes; both stay hidden until a map is set.
void TForm_ShipList::SetMap(IShipListMap *map)
{
    FMap = map;
    for (QToolButton *button : FMapButtons)
        button->setVisible(map != nullptr);
}

QWidget *TForm_ShipList::BuildListPane()
{
    auto *pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("Pane_ShipList"));

    FListSymbol = new TConnectionSymbol(pane);
    auto *back = NamedButton("Button_ShipList_Back", "back", pane);
    auto *map = NamedButton("Button_ShipList_Map", "Map", pane);
    FMapButtons[0] = map;
    auto *radar = NamedButton("Button_ShipList_Radar", "Radar", pane);
    auto *more = NamedButton("Button_ShipList_More", "More", pane);
    // Present but hidden: the radar and more buttons and the list pane's own back button; the
    // map buttons show once there is a map window to open.
    for (QToolButton *hidden : {back, map, radar, more})
        hidden->hide();
    // The map's click target is cleared first, so a later activation opens on the list rather than
    // jumping to an old target.
    connect(back, &QToolButton::clicked, this, [this] {
        if (FMap)
            FMap->SetClickTarget(-1);
        close();
    });
    // The list's map button opens the map without zooming; the details pane's button zooms to the
    // target.
    connect(map, &QToolButton::clicked, this, [this] {
        if (FMap) {
            FMap->SetZoomToTarget(false);
            FMap->ShowMapWindow();
        }
    });

    FCount = NamedLabel("Label_ShipList_Count", CountText(0), pane);
    FCount->setAutoFillBackground(true);
    QPalette strip = FCount->palette();
    strip.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    strip.setColor(QPalette::WindowText, Qt::white);
    FCount->setPalette(strip);
    FCount->setContentsMargins(4, 2, 4, 2);

    FList = new QListView(pane);
    FList->setObjectName(QStringLiteral("ListView_ShipList"));
    FList->setModel(FModel);
    FList->setItemDelegate(new TShipListDelegate(FList));
    // Uniform sizes let the view take one row's height for all rows instead of measuring each.
    FList->setUniformItemSizes(true);
    FList->setAlternatingRowColors(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(FList, &QListView::clicked, this, [this](const QModelIndex &index) { ClickRow(index.row()); });
    // Key presses reach the list itself, but mouse, touch and wheel events reach its viewport, so
    // both are filtered.
    FList->installEventFilter(this);
    FList->viewport()->installEventFilter(this);
    // Dragging the scroll bar or clicking its track also holds the list still.
    connect(FList->verticalScrollBar(), &QScrollBar::actionTriggered, this, &TForm_ShipList::Hold);

    FSort = NamedButton("Button_ShipList_Sort", "", pane);
    FSort->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FSort->setIconSize(QSize(SORT_ICON_SIZE, SORT_ICON_SIZE));
    connect(FSort, &QToolButton::clicked, this, &TForm_ShipList::SortClick);
    // The current sort index sets the icon, the caption and the store's sort parameter before the
    // list is first filled.
    ApplySort(FSortImageIndex);
    auto *bottom = new QWidget(pane);
    bottom->setAutoFillBackground(true);
    bottom->setBackgroundRole(QPalette::Button);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(4, 4, 4, 4);
    bottomRow->addWidget(FSort);
    bottomRow->addStretch();

    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ToolBar(pane, QStringLiteral("Received Data"), "Label_ShipList_Caption", {back},
                              {map, radar, more, FListSymbol}));
    column->addWidget(FCount);
    column->addWidget(FList, 1);
    column->addWidget(bottom);
    return pane;
}

QWidget *TForm_ShipList::BuildDetailsPane()
{
    auto *pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("Pane_TargetInfo"));

    auto *back = NamedButton("Button_TargetInfo_Back", "back", pane);
    // The details pane's back button returns to the list; only the list pane's back closes the
    // window.
    connect(back, &QToolButton::clicked, this, &TForm_ShipList::ShowListPane);
    auto *map = NamedButton("Button_TargetInfo_Map", "Map", pane);
    FMapButtons[1] = map;
    map->hide();
    connect(map, &QToolButton::clicked, this, [this] {
        if (FMap) {
            FMap->SetZoomToTarget(true);
            FMap->ShowMapWindow();
        }
    });
    FDetailsSymbol = new TConnectionSymbol(pane);

    auto *header = new QWidget(pane);
    header->setAutoFillBackground(true);
    QPalette lightBlue = header->palette();
    lightBlue.setColor(QPalette::Window, QColor(0xAD, 0xD8, 0xE6));
    header->setPalette(lightBlue);
    FName = NamedLabel("Label_TargetInfo_Name", QString(), header);
    QFont big = FName->font();
    big.setPointSize(NAME_FONT_SIZE);
    FName->setFont(big);
    FShipType = NamedLabel("Image_TargetInfo_ShipType", QString(), header);
    FFlag = NamedLabel("Image_TargetInfo_Flag", QString(), header);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->addWidget(FName, 1);
    headerRow->addWidget(FShipType);
    headerRow->addWidget(FFlag);

    FLines = new QPlainTextEdit(pane);
    FLines->setObjectName(QStringLiteral("Memo_TargetInfo"));
    FLines->setReadOnly(true);

    auto *values = new QGridLayout;
    // Each value column takes two grid columns, caption then value: row 2 of column 1 puts "TH" at
    // grid column 2 and its value at 3.
    auto valueRow = [&](int row, int column, const char *caption, const char *name) {
        values->addWidget(new QLabel(QString::fromLatin1(caption), pane), row, column * 2);
        QLabel *value = NamedLabel(name, QString(), pane);
        values->addWidget(value, row, column * 2 + 1);
        return value;
    };
    FLatitude = valueRow(0, 0, "Latitude", "Value_TargetInfo_Latitude");
    FLongitude = valueRow(1, 0, "Longitude", "Value_TargetInfo_Longitude");
    FDistance = valueRow(2, 0, "Distance", "Value_TargetInfo_Distance");
    FLastReport = valueRow(3, 0, "Last Report", "Value_TargetInfo_LastReport");
    FSOG = valueRow(0, 1, "SOG", "Value_TargetInfo_SOG");
    FCOG = valueRow(1, 1, "COG", "Value_TargetInfo_COG");
    FTH = valueRow(2, 1, "TH", "Value_TargetInfo_TH");
    FBearing = valueRow(3, 1, "Bearing", "Value_TargetInfo_Bearing");

    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ToolBar(pane, QStringLiteral("Ship-Information"), "Label_TargetInfo_Caption", {back},
                              {map, FDetailsSymbol}));
    column->addWidget(header);
    column->addWidget(FLines, 1);
    column->addLayout(values);
    return pane;
}

void TForm_ShipList::Open()
{
    show();
    raise();
    activateWindow();
    // The arrow keys work at once.
    FList->setFocus();
}

// Only the selection and the pane flag are reset; the stack's current pane is left as it is.
void TForm_ShipList::InitForm()
{
    Fidx_ListViewSelect = -1;
    FIsVisibleTargetInfo = false;
}

// The lists are always updated, but the clean-up and re-sort wait while the list is held or a
// target's details are shown. This keeps row indices from moving under the user or the shown
// target.
void TForm_ShipList::UpdateRxDataLists()
{
    FStore.Update_Lists();
    if (FListViewHoldTimer == 0 && !FIsVisibleTargetInfo)
        FStore.CleanUp_and_Sort();
}

// The selected target's details are refreshed on every call. While they are shown, the list is
// neither refilled nor counted down. With a hold count of 2, two calls lower it to 1 and then 0
// and keep the map still; the third call refills the list and lets the map update again. The
// symbol rocks only while the data link is active.
void TForm_ShipList::UpdateRxDataForm()
{
    ShowTargetDetails(Fidx_ListViewSelect);
    if (FIsVisibleTargetInfo) {
        if (FDataLinkActive)
            FDetailsSymbol->Rock();
        return;
    }
    if (FListViewHoldTimer <= 0) {
        if (FDataLinkActive)
            FListSymbol->Rock();
        FillShipListView();
        if (FMap)
            FMap->SetStopUpdate(false);
    } else {
        --FListViewHoldTimer;
        if (FMap)
            FMap->SetStopUpdate(true);
    }
}

// The count and the model's rows come from the same snapshot, so the count always matches the rows
// shown.
void TForm_ShipList::FillShipListView()
{
    std::vector<TShipListRow> rows = ShipListSnapshot(FStore);
    FCount->setText(CountText(qsizetype(rows.size())));
    FModel->SetRows(std::move(rows));
}

// Gives the shown target's MMSI, or -1 when the store has no details for that index.
int32_t TForm_ShipList::ShowTargetDetails(qsizetype index)
{
    const std::optional<TShipDetails> d = ShowDetails(index);
    return d ? d->MMSI : -1;
}

// When there are no details, the labels keep whatever they showed before.
std::optional<TShipDetails> TForm_ShipList::ShowDetails(qsizetype index)
{
    std::optional<TShipDetails> d = ReadShipDetails(FStore, index, FPictures.FlagCountryList());
    if (!d)
        return d;
    FName->setText(d->Name);
    FLines->setPlainText(d->Lines.join(QLatin1Char('\n')));
    FLatitude->setText(d->Latitude);
    FLongitude->setText(d->Longitude);
    FSOG->setText(d->SOG);
    FCOG->setText(d->COG);
    FTH->setText(d->TH);
    FDistance->setText(d->Distance);
    FBearing->setText(d->Bearing);
    FLastReport->setText(d->LastReport);
    FFlag->setPixmap(QPixmap::fromImage(FPictures.ImageList_Flag().Image(d->FlagIndex)));
    FShipType->setPixmap(QPixmap::fromImage(FPictures.ImageList_ShipList().Image(d->ShipIndex)));
    return d;
}

// The row is remembered even when it is empty, but only a row with text switches to the details
// pane. The map's click target is cleared and the map centres on the chosen target's position.
void TForm_ShipList::ClickRow(int row)
{
    Fidx_ListViewSelect = row;
    if (FModel->index(row).data().toString().isEmpty())
        return;
    FPanes->setCurrentWidget(FDetailsPane);
    FIsVisibleTargetInfo = true;
    const std::optional<TShipDetails> d = ShowDetails(row);
    if (FMap) {
        FMap->SetClickTarget(-1);
        if (d)
            FMap->ShowTarget(d->Lat, d->Lon);
    }
}

// The hold is cleared so the next form update refills the list at once.
void TForm_ShipList::ShowListPane()
{
    FPanes->setCurrentWidget(FListPane);
    FIsVisibleTargetInfo = false;
    FListViewHoldTimer = 0;
    FList->setFocus();
}

void TForm_ShipList::Back()
{
    if (FPanes->currentWidget() == FDetailsPane)
        ShowListPane();
    else
        close();
}

// The index cycles 0, 1, 2, 3, then back to 0: 3 is above 2, so it wraps. Clearing the hold shows
// the new order on the next update.
void TForm_ShipList::SortClick()
{
    ApplySort(FSortImageIndex > 2 ? 0 : FSortImageIndex + 1);
    FListViewHoldTimer = 0;
}

// imageIndex must be 0 to 3 to index SortSteps. The store's sort parameter is changed under the
// store's sort lock.
void TForm_ShipList::ApplySort(int imageIndex)
{
    FSortImageIndex = imageIndex;
    FSort->setIcon(QIcon(QPixmap::fromImage(FPictures.ImageList_Sort().Image(imageIndex))));
    QMutexLocker lock(&FStore.CriticalSect_ShipList_Sort());
    FStore.SetSortParam(SortSteps[imageIndex].Param);
    FSort->setText(QString::fromLatin1(SortSteps[imageIndex].Caption));
}

void TForm_ShipList::Hold()
{
    FListViewHoldTimer = HoldRefreshes;
}

// Without a map click the window shows the list. Otherwise the clicked target is looked up in the
// sorted list, selected and its details filled. The map is always non-null on this path, because
// the click target is -1 without a map. The click target is then cleared, so the next activation
// does not repeat it.
void TForm_ShipList::WindowActivated()
{
    const int32_t clicked = FMap ? FMap->ClickTarget() : -1;
    if (clicked == -1) {
        ShowListPane();
        return;
    }
    const qsizetype index = FStore.Find_Sort(clicked);
    if (index >= 0) {
        Fidx_ListViewSelect = index;
        FList->setCurrentIndex(FModel->index(int(index)));
        if (const std::optional<TShipDetails> d = ShowDetails(index))
            FMap->ShowTarget(d->Lat, d->Lon);
    }
    FMap->SetClickTarget(-1);
}

// Clearing the click target as the window appears means an earlier map click does not select a
// target when the window is opened.
void TForm_ShipList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FMap)
        FMap->SetClickTarget(-1);
}

void TForm_ShipList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Activation changes arrive both on gaining and on losing focus; only gaining it runs
    // WindowActivated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        WindowActivated();
}

void TForm_ShipList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter on the list pane opens the current row just as a click does.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FPanes->currentWidget() == FListPane &&
        FList->currentIndex().isValid()) {
        ClickRow(FList->currentIndex().row());
        return;
    }
    // The back key acts when it is released; its press is consumed here.
    if (IsBackKey(key))
        return;
    QWidget::keyPressEvent(event);
}

void TForm_ShipList::keyReleaseEvent(QKeyEvent *event)
{
    if (IsBackKey(event->key())) {
        // Auto-repeated releases are skipped, so holding the key steps back only once.
        if (!event->isAutoRepeat())
            Back();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool TForm_ShipList::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        if (watched == FList->viewport())
            Hold();
        break;
    case QEvent::KeyPress:
        // Moving through the list by keyboard holds it still like a touch does.
        if (watched == FList && !IsBackKey(static_cast<QKeyEvent *>(event)->key()))
            Hold();
        break;
    default: break;
    }
    // The base result is returned, so every filtered event still reaches the list.
    return QWidget::eventFilter(watched, event);
}
