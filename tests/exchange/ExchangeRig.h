#pragma once
// Fakes of the main window's side and a small simulated device, wired to a real sequencer and
// dispatcher, with time running four times faster than in production.
#include "QtPrinters.h"
#include "SentenceLink.h"
#include "Unit_SVOX.h"
#include "uMR_ExchangeIntf.h"
#include "uMR_ExchangeWindow.h"
#include "uMR_LineDispatcher.h"
#include "uMR_NMEA_Items.h"
#include "uMR_ScanSequencer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>
#include <variant>

inline QCoreApplication &TestApp()
{
    static int argc = 1;
    static char name[] = "test_exchange";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

inline constexpr double TestScale = 0.25;

struct TSentLine {
    qint64 At; // ms since the rig started
    QString Body;
};

class TFakeLink : public ISentenceLink {
public:
    void SendSentence(const QString &body) override
    {
        if (!Open)
            return;
        Sent.push_back({Clock ? Clock->elapsed() : 0, body});
        if (OnSend)
            OnSend(body);
    }
    bool UsbSelected() const override { return Usb; }
    bool SelectedLinkOpen() const override { return Open; }

    QStringList Bodies() const
    {
        QStringList out;
        for (const TSentLine &l : Sent)
            out << l.Body;
        return out;
    }

    bool Usb = true;
    bool Open = true;
    const QElapsedTimer *Clock = nullptr;
    QVector<TSentLine> Sent;
    std::function<void(const QString &)> OnSend;
};

// Records what the sequencer and the dispatcher report, as the window's operations would be
// called; the page and the end of the read-out are set by the test as the window pushes them.
class TFakeWindow : public TExchangeWindow {
    Q_OBJECT
public:
    TFakeWindow()
    {
        connect(this, &TExchangeWindow::ShowConnectionStateRequested, this, [this](TConnectionState state) {
            Record(QStringLiteral("state:%1").arg(static_cast<int>(state)));
            if (OnState)
                OnState(state);
        });
        connect(this, &TExchangeWindow::SetBusyRequested, this,
                [this](bool busy) { Record(QStringLiteral("busy:%1").arg(busy)); });
        connect(this, &TExchangeWindow::ShowInformationRequested, this,
                [this](const QString &text) { Record("popup:" + text); });
        connect(this, &TExchangeWindow::AppendConnectionStatusRequested, this,
                [this](const QString &line) { Record("status:" + line); });
        connect(this, &TExchangeWindow::AppendConnectionStatusTextRequested, this,
                [this](const QString &text) { Record("text:" + text); });
        connect(this, &TExchangeWindow::AppendConnectionTerminalRequested, this,
                [this](const QString &line) { Terminal << line; });
        connect(this, &TExchangeWindow::HandleConnectUSBRequested, this,
                [this](bool connect) { Record(QStringLiteral("usb:%1").arg(connect)); });
        connect(this, &TExchangeWindow::ShowDeviceValuesRequested, this,
                [this] { Record(QStringLiteral("device-values")); });
        connect(this, &TExchangeWindow::SessionEndRequested, this,
                [this](const QString &reason) { Record("end:" + reason); });
        SetCurrentPage({TMainPage::Connection, 0});
    }

    QStringList Popups() const { return Calls.filter(QStringLiteral("popup:")); }
    // Time of the first call with this text, -1 when it did not happen.
    qint64 TimeOf(const QString &call) const
    {
        const int i = Calls.indexOf(call);
        return i < 0 ? -1 : CallTimes[i];
    }

    const QElapsedTimer *Clock = nullptr;
    QStringList Calls;
    QVector<qint64> CallTimes;
    QStringList Terminal;
    std::function<void(TConnectionState)> OnState;

private:
    void Record(const QString &call)
    {
        Calls << call;
        CallTimes << (Clock ? Clock->elapsed() : 0);
    }
};

// Records every display step as "<type without its nm>:<a telling value of the record>".
class TFakeSink {
public:
    void ShowReply(const TReplyValue &reply)
    {
        const QString value = std::visit([](const auto &r) { return Value(r); }, reply.Record);
        Calls << NMEA_TypName(reply.NTyp).mid(2) + ":" + value;
    }

    QStringList Calls;

private:
    static QString Value(std::monostate) { return QStringLiteral("none"); }
    static QString Value(const TNMEA_LED &r) { return r.sLED; }
    static QString Value(const TNMEA_GPS_OUTPUT &r) { return QString::number(int(r.toNMEA_1)); }
    static QString Value(const TNMEA_SSD &r) { return r.Name; }
    static QString Value(const TNMEA_VSD &r) { return QString::number(r.ShipType); }
    static QString Value(const TNMEA_MMSI &r) { return r.sMMSI; }
    static QString Value(const TNMEA_VER &r) { return r.SWver; }
    static QString Value(const TNMEA_PRODDATE &r) { return r.UNIX_Time; }
    static QString Value(const TNMEA_KEY &r) { return r.sValue; }
    static QString Value(const TNMEA_CPA &r) { return QString::number(r.dCPA); }
    static QString Value(const TNMEA_ANCHOR &r) { return QString::number(r.Radius); }
    static QString Value(const TNMEA_OUTPUT &r) { return QString::number(int(r.baudRate)); }
    static QString Value(const TNMEA_DFILT &r) { return QString::number(r.DistFlt1_Limit); }
    static QString Value(const TNMEA_ALRM_OUTPUT &r) { return QString::number(r.enabled); }
    static QString Value(const TNMEA_SILENT &r) { return QString::number(r.SWenabled); }
    static QString Value(const TNMEA_SAIS &r) { return QString::number(r.enabled); }
    static QString Value(const TNMEA_SD_CARD &r) { return QString::number(int(r.Status)); }
    static QString Value(const TNMEA_LOGGING &r) { return QString::number(r.enabled); }
};

// Records which task body got which line.
class TFakeTasks {
public:
    TLineTasks Bodies()
    {
        const auto body = [this](const char *name) {
            return [this, name](const QString &line) { Record(name, line); };
        };
        return {body("Diag"), body("GPS"), body("Sent"), body("Single"), body("Multi")};
    }

    QStringList Calls() const
    {
        QMutexLocker lock(&FLock);
        return FCalls;
    }

private:
    void Record(const char *name, const QString &line)
    {
        QMutexLocker lock(&FLock);
        FCalls << QString::fromLatin1(name) + ":" + line;
    }
    mutable QMutex FLock;
    QStringList FCalls;
};

// Replies of a well-behaved device to each query body.
inline QMap<QString, QString> DeviceReplies()
{
    return {
        {"PMRV,GET,GPSCONF", "PMRV,RES,GPSCONF,0,3,2,3,2,3,0,2"},
        {"AIAIQ,SSD", "AISSD,DL1234,SEA BREEZE@@,10,5,3,2,0,AI"},
        {"AIAIQ,VSD", "AIVSD,36,,,,,,,,"},
        {"PMRV,GET,MMSI", "PMRV,RES,MMSI,211234560"},
        {"AIAIQ,VER", "AIVER,1,1,,MAKER,,1234,PN7,2.1,1.0"},
        {"PMRV,GET,CPA", "PMRV,RES,CPA,15,30,1,0"},
        {"PMRV,GET,PRODDATE", "PMRV,RES,PRODDATE,2023-05-01T12:00:00Z"},
        {"PMRV,GET,ANCHOR", "PMRV,RES,ANCHOR,500,0,0"},
        {"PMRV,GET,LED", "PMRV,RES,LED,5A"},
        {"PMRV,GET,NMEA1", "PMRV,RES,NMEA1,1,0,1,0,1,1,0"},
        {"PMRV,GET,NMEA2", "PMRV,RES,NMEA2,0,1,0,0,1,1,0"},
        {"PMRV,GET,MUX", "PMRV,RES,MUX,2,1,1,0,1,1,0"},
        {"PMRV,GET,USB", "PMRV,RES,USB,1,1,1,1,0"},
        {"PMRV,GET,WIFI_CONF", "PMRV,RES,WIFI_CONF,1,1,1,1,1,0"},
        {"PMRV,GET,AIS_CONF", "PMRV,RES,AIS_CONF,1,1,0,1,1,1,0"},
        {"PMRV,GET,ALM", "PMRV,RES,ALM,0"},
        {"PMRV,GET,NDFILT", "PMRV,RES,NDFILT,65535,9,2"},
        {"PMRV,GET,SD", "PMRV,RES,SD,LOG"},
        {"PMRV,GET,LOG", "PMRV,RES,LOG,1"},
        {"PMRV,GET,SM", "PMRV,RES,SM,0,0"},
        {"PMRV,GET,SAIS,", "PMRV,RES,SAIS,1"},
        {"PMRV,GET,KEY", "PMRV,RES,KEY,ABCD1234"},
    };
}

// A sequencer and a dispatcher wired to the fakes. The simulated device answers every query it
// has a reply for, as a separate line on the event loop, and takes what a set sentence writes
// into the reply of that item (unless told to keep its own values).
class TExchangeRig {
public:
    // Checks of the sequencer's state right after a display step use real time, so that the
    // 50 ms restart has not fired yet when they look.
    explicit TExchangeRig(double scale = TestScale)
    {
        TestApp();
        Clock.start();
        Link.Clock = &Clock;
        Window.Clock = &Clock;
        Seq = std::make_unique<TScanSequencer>(Link, Window, Settings, TTiming{scale});
        MakeDispatcher(TTiming{scale}, nullptr);
        Link.OnSend = [this](const QString &body) {
            if (TakesSettings)
                TakeSetting(body);
            const auto it = Replies.constFind(body);
            if (it == Replies.constEnd())
                return;
            const QString line = NMEA_BuildSentence(*it);
            QTimer::singleShot(0, Disp.get(), [this, line] { Disp->DispatchLine(line); });
        };
        // What the main window does when it enters a state.
        Window.OnState = [this](TConnectionState state) {
            Window.SetPRVX_Connected(state == TConnectionState::csConnected);
            if (state != TConnectionState::csConnected)
                return;
            Seq->EnterConnectedState();
            Disp->SetThreadOverflow(false);
            Window.SetCurrentPage({TMainPage::BaseInput, 0});
            Seq->RequestPageData(Window.CurrentPage());
        };
    }
    ~TExchangeRig()
    {
        Link.OnSend = nullptr;
        Seq->Timer_Scan().stop();
    }

    // A set sentence becomes the reply of its item's query: the set's fields, then whatever the
    // reply carries beyond them (hardware switches, padding).
    void TakeSetting(const QString &body)
    {
        QStringList set = body.split(u',');
        QString item;
        if (set.size() > 3 && set[0] == u"PMRV" && set[1] == u"SET") {
            item = set[2];
            set[1] = QStringLiteral("RES");
        } else if (set[0] == u"AISSD" || set[0] == u"AIVSD") {
            item = set[0].mid(2);
        }
        for (auto it = Replies.begin(); !item.isEmpty() && it != Replies.end(); ++it) {
            const QStringList query = it.key().split(u',');
            if (query.size() < 2 || query[query[0] == u"AIAIQ" ? 1 : 2] != item || (query[0] == u"PMRV" && query[1] != u"GET"))
                continue;
            const QStringList old = it.value().split(u',');
            *it = (set + old.mid(set.size())).join(u',');
        }
    }

    // A dispatcher wired to the fakes as the window wires it; `pool` as TLineDispatcher takes it.
    void MakeDispatcher(TTiming timing, QThreadPool *pool)
    {
        FPool = pool;
        Disp = std::make_unique<TLineDispatcher>(
            TLineDispatcher::TWiring{*Seq, Link, Window, Tasks.Bodies(), Settings}, timing, pool);
        QObject::connect(Disp.get(), &TLineDispatcher::ReplyDecoded, Disp.get(),
                         [this](const TReplyValue &reply) { Sink.ShowReply(reply); });
    }

    // The sequencer in read-out phase 1, 2 or 3 as the read-out enters it, or in none (0) as
    // after a session ended; its timer stopped and the window's record cleared, so the test
    // sets the job it needs and sees only what follows.
    void EnterPhase(int32_t phase)
    {
        switch (phase) {
        case 1: Seq->RequestGeneralConfig(); break;
        case 2: Seq->RequestStaticData(); break;
        case 3: Seq->RequestInterfaceSettings(); break;
        default: Seq->EndSession(QString()); break;
        }
        Seq->Timer_Scan().stop();
        Window.Calls.clear();
        Window.CallTimes.clear();
    }

    // The pool the dispatcher's tasks run on.
    QThreadPool &Pool() const { return FPool ? *FPool : *QThreadPool::globalInstance(); }

    // The rig as after a completed read-out.
    void Connect()
    {
        Window.SetPRVX_Connected(true);
        Seq->CompleteItem(TScanReq::REQ_GPS); // the read-out got the device's GNSS output
        Seq->EnterConnectedState();
    }

    // Runs the event loop until the sequencer has finished its job and nothing is pending.
    bool WaitJobEnd(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return Seq->ScanProc().Finished; }, timeoutMs);
    }

    // Index of the first sentence with this body, -1 when none went out.
    int IndexOf(const QString &body) const { return Link.Bodies().indexOf(body); }

    QElapsedTimer Clock;
    TFakeLink Link;
    TFakeWindow Window;
    TFakeSink Sink;
    TFakeTasks Tasks;
    TSVOX_Setting Settings;
    QMap<QString, QString> Replies = DeviceReplies();
    // The device stores what it is sent; false: it keeps its values and reports them back.
    bool TakesSettings = true;
    std::unique_ptr<TScanSequencer> Seq;
    std::unique_ptr<TLineDispatcher> Disp;

private:
    QThreadPool *FPool = nullptr;
};

// The scaled interval, for checks of the gaps between sentences.
inline qint64 Scaled(int32_t ms)
{
    return TTiming{TestScale}.Interval(ms);
}
