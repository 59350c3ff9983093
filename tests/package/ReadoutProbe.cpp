// Drives the configuration tool it is loaded into the way the operator does: once the main
// window shows the serial port of SVOX_DEMO_PORT in its port box (the tool's own demo setting),
// "Connection", then the connection switch; once the status bar says "Connected" with the MMSI
// read from the device on the Basic Setup page, it prints that, presses "Info/Update" and
// "FW-Update", which releases the port and starts the firmware updater from the tool's folder,
// and closes the window when the tool shows the disconnected state. It also checks that the
// pictures and the base map are in the program. Exit status 3 (and the reason on standard
// error) when a step fails.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kPollMs = 100;
constexpr int kDeadlineMs = 90'000; // a read-out takes a few seconds; CI machines are slow

// What the program carries in its resources: a flag, the base map, the window icon.
const char *const kResources[] = {":/targets/flags/de.svg", ":/map/land-50m.bin", ":/ui/app_icon.svg"};

class TReadoutProbe : public QObject {
public:
    TReadoutProbe()
    {
        // The updater the tool starts inherits the environment; it must run without this probe.
        qunsetenv("QT_QPA_GENERIC_PLUGINS");
        FClock.start();
        connect(&FTimer, &QTimer::timeout, this, &TReadoutProbe::Step);
        FTimer.start(kPollMs);
    }

private:
    enum class TStage { WaitWindow, WaitConnected, WaitReleased, Done };

    template <typename T>
    T *Find(const char *name) const
    {
        return FWindow ? FWindow->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    void Step()
    {
        if (FStage == TStage::WaitWindow)
            FindWindowAndConnect();
        else if (FStage == TStage::WaitConnected)
            CheckConnected();
        else if (FStage == TStage::WaitReleased)
            CheckReleased();
        if (FStage != TStage::Done && FClock.elapsed() > kDeadlineMs)
            Fail(QStringLiteral("the session did not get through in the time allowed"));
    }

    void FindWindowAndConnect()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("MainForm") && w->isVisible())
                FWindow = w;
        // Not before the tool has taken the port: until then the box shows a port of the system.
        const QString port = qEnvironmentVariable("SVOX_DEMO_PORT");
        if (port.isEmpty())
            return Fail(QStringLiteral("SVOX_DEMO_PORT names no serial port"));
        const auto *box = Find<QComboBox>("ComboBox_Connection_ComPort");
        if (!box || box->currentText() != port)
            return;
        for (const char *path : kResources)
            if (QFile(QString::fromLatin1(path)).size() <= 0)
                return Fail(QStringLiteral("resource %1 is missing").arg(QString::fromLatin1(path)));
        Press({"Button_Connection", "Rectangle_Connect"}, TStage::WaitConnected);
    }

    void CheckConnected()
    {
        const auto *status = Find<QLabel>("Label_StatusBar_Connection");
        const auto *mmsi = Find<QLineEdit>("Edit_BaseInput_MMSI");
        if (!status || !mmsi || status->text() != QLatin1String("Connected") || mmsi->text().isEmpty())
            return;
        std::printf("probe: read-out complete, MMSI %s\n", qPrintable(mmsi->text()));
        std::fflush(stdout);
        Press({"Button_Info", "Button_Info_Update"}, TStage::WaitReleased);
    }

    void CheckReleased()
    {
        const auto *status = Find<QLabel>("Label_StatusBar_Connection");
        if (!status || status->text() != QLatin1String("Disconnected"))
            return;
        FStage = TStage::Done;
        FTimer.stop();
        FWindow->close();
    }

    // Presses the buttons in turn, as the operator does, then waits for the stage `next`.
    void Press(std::initializer_list<const char *> names, TStage next)
    {
        QList<QAbstractButton *> buttons;
        for (const char *name : names) {
            auto *button = Find<QAbstractButton>(name);
            if (!button)
                return Fail(QStringLiteral("the button %1 is missing").arg(QLatin1String(name)));
            buttons.append(button);
        }
        for (QAbstractButton *button : buttons)
            button->click();
        FStage = next;
    }

    void Fail(const QString &why)
    {
        const auto *status = Find<QLabel>("Label_StatusBar_Connection");
        const auto *box = Find<QComboBox>("ComboBox_Connection_ComPort");
        const auto *log = Find<QPlainTextEdit>("Memo_Connection_Status");
        std::fprintf(
            stderr, "probe: %s\nprobe: port box: %s\nprobe: status bar: %s\nprobe: connection log:\n%s\n",
            qPrintable(why), box ? qPrintable(box->currentText()) : "(none)",
            status ? qPrintable(status->text()) : "(none)", log ? qPrintable(log->toPlainText()) : "(none)");
        FStage = TStage::Done;
        FTimer.stop();
        QCoreApplication::exit(3);
    }

    QTimer FTimer;
    QElapsedTimer FClock;
    TStage FStage = TStage::WaitWindow;
    QPointer<QWidget> FWindow;
};

} // namespace

class TReadoutProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "readout_probe.json")
public:
    QObject *create(const QString &, const QString &) override { return new TReadoutProbe; }
};

#include "ReadoutProbe.moc"
