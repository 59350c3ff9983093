/*
 * Receive tasks park decoded messages with Add_New as one pending record per MMSI. Update_Lists
 * takes all four locks in the header's order, merges the pending records into the targets, posts
 * changed markers and the own marker to the map, and ends with Recalc_Lists, which refreshes
 * range, bearing and age for every target. CleanUp_and_Sort drops targets that have been silent
 * too long and sorts the pointer list. A target's record and its sort item share one map node, and
 * FShipList_Sort points into those nodes, so an item must leave the sort list before its node is
 * erased.
 */
#include "uMR_Receive.h"

#include <QMutexLocker>
#include <algorithm>
#include <limits>

namespace {
constexpr int32_t SART_MMSI_FIRST = 970000000;
constexpr int32_t SART_MMSI_LAST = 974999999;
constexpr int32_t NAV_STATUS_SART_ACTIVE = 14;
constexpr int32_t SHIPS_TYPE_SART_ACTIVE = 100;
constexpr int32_t SHIPS_TYPE_SART_TEST = 101;
constexpr int32_t MOVING_SOG = 10;        // above 1.0 knot
constexpr int32_t MAX_SILENT_TICKS = 600; // about ten minutes
constexpr int64_t LONG_PAUSE_SECONDS = 11;

bool IsSART(int32_t mmsi)
{
    return mmsi >= SART_MMSI_FIRST && mmsi <= SART_MMSI_LAST;
}

// Placeholder name of a target that has not told its name: "~" sorts after letters and
// digits, so these come last in ascending name order.
QString SubstituteName(int32_t mmsi)
{
    // The MMSI is zero-padded to nine digits, so 1234567 becomes "~001234567" and 970000001
    // becomes "~970000001".
    return QLatin1Char('~') + QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
}
} // namespace

TRxLists::TRxLists(TRxListsDisplay &display, TClock clock)
    : FDisplay(display), FClock(std::move(clock)), FLastRMC_Time(FClock()),
      FSortListComparer(FCriticalSect_ShipList_Sort)
{
}

TRxLists::~TRxLists() = default;

void TRxLists::Add_New(const TAIS_ShipMsg &msg)
{
    QMutexLocker lock(&FCriticalSect_ShipList_New);
    TAIS2_ShipInfo *p;
    // FNewIndex maps an MMSI to its slot in FShipList_New, so repeated messages from one vessel
    // within a cycle update a single pending record.
    const qsizetype index = FNewIndex.value(msg.iMMSI, -1);
    if (index < 0) {
        FShipList_New.push_back(std::make_unique<TAIS2_ShipInfo>());
        FNewIndex.insert(msg.iMMSI, qsizetype(FShipList_New.size()) - 1);
        p = FShipList_New.back().get();
    } else {
        p = FShipList_New[size_t(index)].get();
    }
    p->SetMMSI(msg.iMMSI);
    // The set passed here holds only this message's ID.
    p->SetMsgID(TAIS_MsgSet().set(msg.iMsgID));

    const int id = msg.iMsgID;
    // Messages 1 and 18 carry position, 5 and 240 (24A) carry the name, and 5 and 241 (24B) carry
    // call sign, type and dimension. Fields that this message does not carry keep whatever earlier
    // messages parked for the MMSI in this cycle.
    if (id == 1 || id == 18) {
        p->SetSOG(msg.iSOG);
        p->SetLon(msg.iLon);
        p->SetLat(msg.iLat);
        p->SetCOG(msg.iCOG);
        p->SetTH(msg.iTH);
    }
    if (id == 1)
        p->SetNavStatus(msg.iNavStatus);
    if (id == 5 || id == 240)
        p->SetShipName(msg.sShipName);
    if (id == 5 || id == 241) {
        p->SetCallSign(msg.sCallSign);
        p->SetShipsType(msg.iShipsType);
        p->SetDimension(msg.Dimension);
    }
    if (id == 5) {
        p->SetIMO(msg.sIMO);
        p->SetETA(msg.sETA);
        p->SetDraught(msg.iDraught);
        p->SetDestination(msg.sDestination);
    } else if (id == 14) {
        p->SetSRM_Text(msg.sSRM_Text);
    }
}

void TRxLists::Update_Lists()
{
    // Records that may not create their target; dropped once the merge is over.
    std::vector<std::unique_ptr<TAIS2_ShipInfo>> skipped;
    {
        // The map's marker lock is taken last because MergePending and PostOwnMarker post to the
        // map queue, and TMapMarkerSink requires the caller to hold that lock.
        QMutexLocker shipLock(&FCriticalSect_ShipList);
        QMutexLocker sortLock(&FCriticalSect_ShipList_Sort);
        QMutexLocker newLock(&FCriticalSect_ShipList_New);
        QMutexLocker markerLock(&FDisplay.CriticalSect_MarkerList());

        // Records are merged in reverse order of first arrival. This sets the order in which new
        // targets are appended to FShipList_Sort before the next sort.
        for (auto it = FShipList_New.rbegin(); it != FShipList_New.rend(); ++it) {
            // A refused record is moved out, which leaves a null slot behind. The clear below
            // discards those slots.
            if (!MergePending(**it))
                skipped.push_back(std::move(*it));
        }
        // Records parked while the recalculation below runs stay for the next update.
        FShipList_New.clear();
        // The index is cleared together with the list, so Find_New never returns a position in a
        // list that has been emptied.
        FNewIndex.clear();

        // When the map asks for a full refresh, every target is queued again. MakeMarkerItem takes
        // CriticalSect_ShipList again, which works because the mutex is recursive.
        if (FDisplay.RefreshAll()) {
            FDisplay.SetRefreshAll(false);
            for (const auto &[mmsi, target] : FShipList)
                FDisplay.Add_New(MakeMarkerItem(mmsi));
        }
        PostOwnMarker();
    } // released in reverse order: marker, new, sort, ship list
    // Recalc_Lists runs after all locks are released and takes the ship and sort locks again.
    // Add_New calls made in this gap park records for the next update.
    Recalc_Lists();
}

bool TRxLists::MergePending(const TAIS2_ShipInfo &pending)
{
    const int32_t m = pending.MMSI();
    const bool hasPosition = pending.HasMsg(1) || pending.HasMsg(18);
    const bool hasStatic = pending.HasMsg(5) || pending.HasMsg(240) || pending.HasMsg(241);

    auto found = FShipList.find(m);
    if (found == FShipList.end()) {
        // An unknown MMSI is refused when its record holds any static message (5, 24A or 24B)
        // while Allow_Msg5_before_Msg1 is off. This holds even if the same record also carries a
        // position.
        if (hasStatic && !Allow_Msg5_before_Msg1())
            return false;
        // A new target starts with ships type -1 and its sort item goes to the end of
        // FShipList_Sort. The item's address stays valid because unordered_map nodes do not move.
        found = FShipList.try_emplace(m, m).first;
        found->second.Info.SetShipsType(-1);
        FShipList_Sort.push_back(&found->second.SortItem);
    }
    TAIS2_ShipInfo &t = found->second.Info;
    TShipSortListItem &s = found->second.SortItem;

    t.SetMMSI(m);
    t.SetMsgID(pending.MsgID());
    // The age is set to -1 so that the Recalc_Lists which ends this update brings it to 0 on a
    // regular tick (-1 + 1).
    s.TimeFromLastReport = -1;
    bool changed = false;

    if (hasPosition) {
        t.SetSOG(pending.SOG());
        s.IsMoving = pending.SOG() > MOVING_SOG; // "not available" (1023) counts as moving
        t.SetLon(pending.Lon());
        t.SetLat(pending.Lat());
        t.SetCOG(pending.COG());
        t.SetTH(pending.TH());
        changed = true;
    }
    if (pending.HasMsg(1)) {
        t.SetNavStatus(pending.NavStatus());
        // For an MMSI in 970000000–974999999, nav status 14 sets type 100 and any other status
        // sets type 101. A 24B in the same record overrides this below.
        if (IsSART(m))
            t.SetShipsType(t.NavStatus() == NAV_STATUS_SART_ACTIVE ? SHIPS_TYPE_SART_ACTIVE
                                                                   : SHIPS_TYPE_SART_TEST);
    }
    if (pending.HasMsg(5) || pending.HasMsg(240)) {
        t.SetShipName(pending.ShipName());
        s.Name = pending.ShipName();
        changed = true;
    }
    if (pending.HasMsg(5) || pending.HasMsg(241)) {
        t.SetCallSign(pending.CallSign());
        t.SetShipsType(pending.ShipsType());
        t.SetDimension(pending.Dimension());
    }
    if (pending.HasMsg(5)) {
        t.SetIMO(pending.IMO());
        t.SetETA(pending.ETA());
        t.SetDraught(pending.Draught());
        t.SetDestination(pending.Destination());
    } else if (pending.HasMsg(14)) {
        t.SetSRM_Text(pending.SRM_Text());
    }
    // Targets without a usable name get "~" plus their MMSI, so an ascending name sort places them
    // last.
    if (t.ShipName().isEmpty() || t.ShipName() == QLatin1String("n.a.")) {
        t.SetShipName(SubstituteName(m));
        s.Name = t.ShipName();
    }
    // Only a position or a name change queues a marker. Type, call sign, voyage data or SRM text
    // alone do not.
    if (changed)
        FDisplay.Add_New(MakeMarkerItem(m));
    return true;
}

void TRxLists::PostOwnMarker()
{
    // No own marker is posted until both coordinates are available. The item keeps MMSI 0.
    if (FOwnPosition.Lat == AIS_LAT_NA || FOwnPosition.Lon == AIS_LON_NA)
        return;
    TMarkerItem own;
    own.Lat = FOwnPosition.Lat;
    own.Lon = FOwnPosition.Lon;
    own.COG = FOwnPosition.COG;
    own.Moving = false;
    // The subtitle with the speed is set only when the position comes from RMC. The location
    // sensor's marker has a title only.
    if (FDisplay.ReceivingRMC()) {
        own.Titel = QStringLiteral("Own Ship");
        own.Untertitel = AIS_SOGStr(FOwnPosition.SOG);
    } else {
        own.Titel = QStringLiteral("Location Sensor");
    }
    FDisplay.Add_Own(own);
}

void TRxLists::Recalc_Lists()
{
    QMutexLocker shipLock(&FCriticalSect_ShipList);
    QMutexLocker sortLock(&FCriticalSect_ShipList_Sort);

    const QDateTime now = FClock();
    // qAbs makes a clock that jumps backwards count forward as well. Example: calls 1 s apart give
    // step 1, 10 s gives step 1, and 30 s gives step 30.
    const int64_t seconds = qAbs(FLastRMC_Time.msecsTo(now)) / 1000;
    FLastRMC_Time = now;
    // A late tick adds the real time that passed; a jump of the clock cannot overflow the age.
    const int64_t step = seconds < LONG_PAUSE_SECONDS ? 1 : seconds;

    // Every target has its sort item (the store's invariant); walking the targets spares a
    // look-up per item.
    for (auto &[mmsi, target] : FShipList) {
        const TAIS2_ShipInfo &t = target.Info;
        TShipSortListItem &item = target.SortItem;
        // The handler keeps the cosine factor of the last own latitude, so walking every target
        // from one own position computes it once.
        FSortListHandler.Calculate(FOwnPosition, TGeoCoord{t.Lat(), t.Lon(), t.COG(), t.SOG()});
        item.Distance = FSortListHandler.Distance();
        item.Bearing = FSortListHandler.Bearing();
        item.Valid = FSortListHandler.Valid();
        // The age saturates at the int32 maximum instead of wrapping.
        item.TimeFromLastReport =
            int32_t(std::min<int64_t>(item.TimeFromLastReport + step, std::numeric_limits<int32_t>::max()));
    }
}

void TRxLists::CleanUp_and_Sort()
{
    QMutexLocker shipLock(&FCriticalSect_ShipList);
    QMutexLocker sortLock(&FCriticalSect_ShipList_Sort);
    {
        // Add_Del takes the marker lock itself. Holding it here across the whole loop keeps the
        // map from seeing a partial set of deletions.
        QMutexLocker markerLock(&FDisplay.CriticalSect_MarkerList());
        std::vector<int32_t> silent;
        for (auto it = FShipList_Sort.rbegin(); it != FShipList_Sort.rend(); ++it) {
            // The age must exceed 600 to count as silent: 600 keeps the target and 601 removes it.
            if ((*it)->TimeFromLastReport > MAX_SILENT_TICKS) {
                silent.push_back((*it)->MMSI);
                FDisplay.Add_Del((*it)->MMSI);
            }
        }
        if (!silent.empty()) {
            // The items live in the records: out of the list first, then free the records.
            std::erase_if(FShipList_Sort, [](const TShipSortListItem *item) {
                return item->TimeFromLastReport > MAX_SILENT_TICKS;
            });
            for (const int32_t mmsi : silent)
                FShipList.erase(mmsi);
        }
    }
    // The ship lock is released before sorting, while the sort lock stays held until the function
    // returns.
    shipLock.unlock();

    // The comparer reads its parameter under the sort lock, which is the same mutex held here.
    FSortListComparer.SetSortParameter(FSortParam);
    // This thread holds CriticalSect_ShipList_Sort for the whole sort, so the comparer need
    // not re-enter it for every pair.
    std::sort(FShipList_Sort.begin(), FShipList_Sort.end(),
              [this](const TShipSortListItem *a, const TShipSortListItem *b) {
                  return FSortListComparer.CompareLocked(*a, *b) < 0;
              });
}

qsizetype TRxLists::Find_New(int32_t mmsi) const
{
    QMutexLocker lock(&FCriticalSect_ShipList_New);
    // The index is valid only until the next Update_Lists clears the pending list.
    return FNewIndex.value(mmsi, -1);
}

qsizetype TRxLists::Find_Sort(int32_t mmsi) const
{
    QMutexLocker lock(&FCriticalSect_ShipList_Sort);
    // This is a linear scan. The index it returns shifts after every CleanUp_and_Sort.
    const auto it = std::find_if(FShipList_Sort.cbegin(), FShipList_Sort.cend(),
                                 [mmsi](const TShipSortListItem *item) { return item->MMSI == mmsi; });
    return it == FShipList_Sort.cend() ? -1 : qsizetype(it - FShipList_Sort.cbegin());
}

TMarkerItem TRxLists::MakeMarkerItem(int32_t mmsi) const
{
    QMutexLocker lock(&FCriticalSect_ShipList);
    TMarkerItem item;
    const auto found = FShipList.find(mmsi);
    // For an unknown MMSI the default item is returned, with MMSI 0 and zero coordinates.
    if (found == FShipList.cend())
        return item;
    const TAIS2_ShipInfo &t = found->second.Info;
    item.iMMSI = t.MMSI();
    item.Lat = t.Lat();
    item.Lon = t.Lon();
    item.Titel = t.ShipName();
    item.NavStatus = t.NavStatus();
    if (t.SOG() > MOVING_SOG) {
        item.Moving = true;
        item.COG = t.COG();
    } else {
        // A slow target's symbol follows its heading when it sends one.
        item.Moving = false;
        // The heading is in whole degrees and is scaled to the 1/10 degree of COG. For example, TH
        // 90 gives 900.
        item.COG = t.TH() == AIS_TH_NA ? t.COG() : t.TH() * 10;
    }
    // An active SART status or a SART MMSI always shows as moving, whatever its speed.
    if (item.NavStatus == NAV_STATUS_SART_ACTIVE || IsSART(item.iMMSI))
        item.Moving = true;
    item.Untertitel = AIS_SOGStr(t.SOG());
    return item;
}

TGeoCoord TRxLists::OwnPosition() const
{
    QMutexLocker lock(&FCriticalSect_ShipList);
    return FOwnPosition;
}

void TRxLists::SetOwnPosition(const TGeoCoord &value)
{
    QMutexLocker lock(&FCriticalSect_ShipList);
    FOwnPosition = value;
}

TSortParam TRxLists::SortParam() const
{
    QMutexLocker lock(&FCriticalSect_ShipList_Sort);
    return FSortParam;
}

void TRxLists::SetSortParam(TSortParam value)
{
    QMutexLocker lock(&FCriticalSect_ShipList_Sort);
    FSortParam = value;
}

QDateTime TRxLists::LastRMC_Time() const
{
    QMutexLocker lock(&FCriticalSect_ShipList);
    return FLastRMC_Time;
}

// The pointer refers to a map node that CleanUp_and_Sort may erase, so the caller must hold
// CriticalSect_ShipList for as long as it uses the pointer.
const TAIS2_ShipInfo *TRxLists::ShipInfo(int32_t mmsi) const
{
    QMutexLocker lock(&FCriticalSect_ShipList);
    const auto found = FShipList.find(mmsi);
    return found == FShipList.cend() ? nullptr : &found->second.Info;
}
