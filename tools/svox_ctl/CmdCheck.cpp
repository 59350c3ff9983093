// check: the installation check of the window's Check tab after the read-out: every received
// line goes to the check's watch, which ends once every check has its verdict or the time is up;
// then each check is printed, the report written, and the run passes only when every check did.
#include "CheckReport.h"
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "uMR_AIS_Codec.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <array>
#include <memory>

namespace {

QString VerdictKey(TCheckVerdict verdict)
{
    switch (verdict) {
    case TCheckVerdict::Passed: return QStringLiteral("passed");
    case TCheckVerdict::Failed: return QStringLiteral("failed");
    case TCheckVerdict::NotSeen: break;
    }
    return QStringLiteral("notSeen");
}

QString Utc(const QDateTime &t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QString();
}

// A text that holds the device's own words, safe on a terminal: control characters (an escape
// sequence, a line break) become "?".
QString Printable(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u'?';
    return text;
}

// The check's heading without its explanation, for the one-line progress: "Identity",
// "Position".
QString ShortTitle(TCheckId id)
{
    return CheckTitle(id).section(QStringLiteral(" ("), 0, 0).section(QStringLiteral(", "), 0, 0);
}

// Every check passed: none failed, none waits.
bool AllPassed(const QList<TCheckResult> &results)
{
    return !results.isEmpty() && CheckTally(results)[size_t(TCheckVerdict::Passed)] == results.size();
}

class TCheckCommand : public TCtlCommand {
public:
    explicit TCheckCommand(const TCtlArgs &args) : FArgs(args) {}

    // A report that could not be written would cost the whole watch.
    QString Check() override
    {
        if (!FArgs.Report.isEmpty() && !QFileInfo(FArgs.Report).absoluteDir().exists())
            return QStringLiteral("--report: the folder of %1 does not exist").arg(FArgs.Report);
        return QString();
    }

    void Start(TCtlSession &s) override
    {
        FRun = std::make_unique<TCheckRun>(s.Timing());
        // From the first line on: the read-out's replies tell the configuration to compare with.
        QObject::connect(&s.Session(), &TDeviceSession::LineReceived, FRun.get(),
                         [this](const QString &line) {
                             if (!line.isEmpty()) // the WiFi link's silence marks
                                 FRun->AddLine(QDateTime::currentDateTimeUtc(), line);
                         });
        QObject::connect(FRun.get(), &TCheckRun::Changed, FRun.get(), [this, &s] { ShowProgress(s); });
        QObject::connect(FRun.get(), &TCheckRun::Finished, FRun.get(), [this, &s] {
            s.AtTop([this, &s] {
                if (!s.Ending())
                    Finish(s);
            });
        });
        TCtlCommand::Start(s);
    }

    void Connected(TCtlSession &s) override
    {
        FRun->Start(FRun->ConfigToCheck(s.Settings()), FArgs.CheckSeconds);
    }

private:
    void ShowProgress(TCtlSession &s) const
    {
        if (!FRun->Running())
            return;
        const QList<TCheckResult> results = FRun->Results();
        QStringList waiting;
        for (const TCheckResult &r : results)
            if (r.Verdict == TCheckVerdict::NotSeen)
                waiting << ShortTitle(r.Id);
        QString line = QStringLiteral("check: %1 left")
                           .arg(Seconds2MinSec(FRun->WatchSeconds() - FRun->ElapsedSeconds()));
        if (const int failed = CheckTally(results)[size_t(TCheckVerdict::Failed)])
            line += QStringLiteral(", %1 failed").arg(failed);
        if (!waiting.isEmpty())
            line += QStringLiteral(", not seen yet: ") + waiting.join(QStringLiteral(", "));
        s.Out().ProgressStatus(line);
    }

    void Finish(TCtlSession &s)
    {
        const QList<TCheckResult> results = FRun->Results();
        if (s.Out().Json())
            PrintJson(s, results);
        else
            PrintText(s, results);
        QString error;
        if (!WriteReport(s, &error)) {
            s.End(CtlExit::Refused, error);
            return;
        }
        s.End(AllPassed(results) ? CtlExit::Done : CtlExit::NotPassed);
    }

    void PrintText(TCtlSession &s, const QList<TCheckResult> &results) const
    {
        QString text;
        for (const TCheckResult &r : results) {
            text += QStringLiteral("%1: %2\n").arg(CheckTitle(r.Id), CheckVerdictText(r.Verdict));
            text += QStringLiteral("  %1\n").arg(Printable(r.Finding));
            if (!r.Advice.isEmpty())
                text += QStringLiteral("  What to do: %1\n").arg(r.Advice);
            for (const TCheckEvidence &e : r.Evidence)
                text += QStringLiteral("  %1 %2\n    %3\n")
                            .arg(Utc(e.Utc), Printable(e.Sentence), Printable(e.Decoded));
        }
        text += QStringLiteral("%1 (watched %2 of %3)\n")
                    .arg(CheckSummary(results), Seconds2MinSec(FRun->ElapsedSeconds()),
                         Seconds2MinSec(FRun->WatchSeconds()));
        s.Out().Data(text);
    }

    void PrintJson(TCtlSession &s, const QList<TCheckResult> &results) const
    {
        QJsonArray checks;
        for (const TCheckResult &r : results) {
            QJsonArray evidence;
            for (const TCheckEvidence &e : r.Evidence)
                evidence.append(QJsonObject{{QStringLiteral("utc"), Utc(e.Utc)},
                                            {QStringLiteral("sentence"), e.Sentence},
                                            {QStringLiteral("decoded"), e.Decoded}});
            checks.append(QJsonObject{{QStringLiteral("id"), CheckIdName(r.Id)},
                                      {QStringLiteral("title"), CheckTitle(r.Id)},
                                      {QStringLiteral("verdict"), VerdictKey(r.Verdict)},
                                      {QStringLiteral("finding"), r.Finding},
                                      {QStringLiteral("advice"), r.Advice},
                                      {QStringLiteral("evidence"), evidence}});
        }
        const QJsonObject json{
            {QStringLiteral("passed"), AllPassed(results)},
            {QStringLiteral("started"), Utc(FRun->Started())},
            {QStringLiteral("ended"), Utc(FRun->Ended())},
            {QStringLiteral("watchSeconds"), FRun->WatchSeconds()},
            {QStringLiteral("elapsedSeconds"), FRun->ElapsedSeconds()},
            {QStringLiteral("checks"), checks},
        };
        s.Out().DataBytes(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    }

    // The owner's report, when one was asked for: the vessel defaults to the ship's name, as
    // on the Check tab.
    bool WriteReport(TCtlSession &s, QString *error) const
    {
        if (FArgs.Report.isEmpty())
            return true;
        const QString vessel = !FArgs.Vessel.isEmpty() ? FArgs.Vessel
                               : FRun->Check()         ? FRun->Check()->Config().Name.trimmed()
                                                       : QString();
        const TCheckReport report =
            CheckReportOf(*FRun, FArgs.Installer, vessel, QDateTime::currentDateTimeUtc());
        const bool written =
            FArgs.Report.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                ? WriteCheckReportPdf(FArgs.Report, report, DefaultReportPageSize(QLocale()), error)
                : WriteCheckReportHtml(FArgs.Report, report, error);
        if (written)
            s.Out().Note(QStringLiteral("report written to %1").arg(FArgs.Report));
        return written;
    }

    TCtlArgs FArgs;
    std::unique_ptr<TCheckRun> FRun; // also the receivers' lifetime
};

} // namespace

std::unique_ptr<TCtlCommand> MakeCheckCommand(const TCtlArgs &args)
{
    return std::make_unique<TCheckCommand>(args);
}
