#pragma once
// TForm_ShipList, the ship list window: every target of the store in the store's order with
// its distance, the sort button, and the details of one target. It also carries the clock's
// once-a-second link to the store: UpdateRxDataLists on the clock's pool task, then
// UpdateRxDataForm on the user-interface thread.
#include "ShipDetails.h"

#include <QWidget>
#include <array>
#include <atomic>

class QLabel;
class QListView;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class TConnectionSymbol;
class TDataModule2;
class IShipListMap;
class TShipListModel;

class TForm_ShipList : public QWidget {
    Q_OBJECT
public:
    static constexpr auto Caption = "Marivo - Ship-List";
    // Refreshes during which the list stays still after the operator touched it.
    static constexpr int HoldRefreshes = 2;

    // `store` and `pictures` must outlive the window.
    TForm_ShipList(TRxLists &store, const TDataModule2 &pictures, QWidget *parent = nullptr);

    // The map window, when there is one; it must outlive this window or be detached first.
    // With a map the two "Map" buttons show; without one they stay hidden.
    void SetMap(IShipListMap *map);

    // Shows the window modally over its parent.
    void Open();
    // Nothing selected, the list in front.
    void InitForm();

    // Any thread: the store's merge, then its clean-up and sort unless the list is held.
    void UpdateRxDataLists();
    // User-interface thread, once a second after UpdateRxDataLists.
    void UpdateRxDataForm();

    // Fills the details pane from the sort list's item `index`; the MMSI, or -1 (and nothing
    // changes) when there is no such item.
    int32_t ShowTargetDetails(qsizetype index);
    void FillShipListView();

    bool DataLinkActive() const { return FDataLinkActive; }
    void SetDataLinkActive(bool value) { FDataLinkActive = value; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildListPane();
    QWidget *BuildDetailsPane();
    // ShowTargetDetails with the details read.
    std::optional<TShipDetails> ShowDetails(qsizetype index);
    void ClickRow(int row);
    void ShowListPane();
    void Back();
    void SortClick();
    void ApplySort(int imageIndex);
    void Hold();
    void WindowActivated();

    TRxLists &FStore;
    const TDataModule2 &FPictures;
    IShipListMap *FMap = nullptr;
    TShipListModel *FModel;

    // Index of the selected target in the store's sort list, -1 for none.
    qsizetype Fidx_ListViewSelect = -1;
    // Read by the clock's pool task; written on the user-interface thread.
    std::atomic<bool> FIsVisibleTargetInfo{false};
    std::atomic<int> FListViewHoldTimer{0};
    std::atomic<bool> FDataLinkActive{false};
    int FSortImageIndex = 2;

    QStackedWidget *FPanes = nullptr;
    QWidget *FListPane = nullptr;
    QWidget *FDetailsPane = nullptr;
    QListView *FList = nullptr;
    QLabel *FCount = nullptr;
    QToolButton *FSort = nullptr;
    std::array<QToolButton *, 2> FMapButtons{}; // list pane, details pane
    TConnectionSymbol *FListSymbol = nullptr;
    TConnectionSymbol *FDetailsSymbol = nullptr;
    QLabel *FName = nullptr;
    QLabel *FShipType = nullptr;
    QLabel *FFlag = nullptr;
    QPlainTextEdit *FLines = nullptr;
    QLabel *FLatitude = nullptr;
    QLabel *FLongitude = nullptr;
    QLabel *FDistance = nullptr;
    QLabel *FLastReport = nullptr;
    QLabel *FSOG = nullptr;
    QLabel *FCOG = nullptr;
    QLabel *FTH = nullptr;
    QLabel *FBearing = nullptr;
};
