/*
 * Builds the installation-check report as one HTML string and writes it either as an HTML file or,
 * through Qt's text document, as a PDF. CheckReportOf copies the run's last watch into a
 * TCheckReport. CheckReportHtml then joins the header table, Identity, Configuration, the summary,
 * one Check section per result and Limits, passing device and operator texts through Esc. Both
 * writers go through QSaveFile, so the target is replaced only when commit succeeds. Failures
 * reach the caller's optional error string through Fail.
 */
#include "CheckReport.h"

#include "ProgramInfo.h"
#include "uMR_AIS_Terms.h"

#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Printable on white paper: the state colours, the orange one darkened to body-text contrast.
QString VerdictColour(TCheckVerdict v)
{
    // Passed and Failed return their own colours. NotSeen leaves the switch and reaches the final
    // return, as does any value outside the enum.
    switch (v) {
    case TCheckVerdict::Passed: return QStringLiteral("#008000");
    case TCheckVerdict::Failed: return QStringLiteral("#c80411");
    case TCheckVerdict::NotSeen: break;
    }
    return QStringLiteral("#a3490f");
}

QString Esc(const QString &s)
{
    // Every device or operator text goes through here before it joins the markup, so a "<" or "&"
    // in a ship name prints as text.
    return s.toHtmlEscaped();
}

QString Time(const QDateTime &t)
{
    // Converts to UTC before formatting, so the stamp matches its 'UTC' suffix whatever zone the
    // time carries; a null time, as before the first watch, prints "-".
    return t.isValid() ? t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"))
                       : QStringLiteral("-");
}

// A value, or a line to write on by hand.
QString Field(const QString &value)
{
    // The test runs on the trimmed text, so a value of only blanks also gets the line to fill in.
    return value.trimmed().isEmpty() ? QStringLiteral("______________________________")
                                     : Esc(value.trimmed());
}

QString Row(const QString &caption, const QString &valueHtml)
{
    // The caption is escaped here but valueHtml is inserted as given, so callers pass it already
    // escaped or as markup they built. The two-argument arg replaces both markers in one pass, so
    // a "%2" inside the caption stays as typed.
    return QStringLiteral("<tr><td width=\"32%\"><b>%1</b></td><td>%2</td></tr>")
        .arg(Esc(caption), valueHtml);
}

QString Verdict(TCheckVerdict v)
{
    // The verdict's text is upper-cased after CheckVerdictText, escaped, and coloured by
    // VerdictColour.
    return QStringLiteral("<b><font color=\"%1\">%2</font></b>")
        .arg(VerdictColour(v), Esc(CheckVerdictText(v).toUpper()));
}

QString Identity(const TCheckReport &r)
{
    QString h = QStringLiteral("<h2>Transponder</h2><table width=\"100%\" cellpadding=\"2\">");
    // Without a version reply a default-built TNMEA_VER is used, and the lambda below shows each
    // empty field as "(not reported)".
    const TNMEA_VER v = r.Device.value_or(TNMEA_VER{});
    const QString unknown = QStringLiteral("(not reported)");
    const auto text = [&](const QString &s) { return Esc(s.isEmpty() ? unknown : s); };
    h += Row(QStringLiteral("Model"), text(v.PartNo));
    h += Row(QStringLiteral("Serial number"), text(v.SerNo));
    h += Row(QStringLiteral("Firmware"), text(v.SWver));
    h += Row(QStringLiteral("Hardware"), text(v.HWver));
    h += Row(QStringLiteral("Vendor"), text(v.VendorID));
    return h + QStringLiteral("</table>");
}

QString Configuration(const TCheckReport &r)
{
    const TCheckConfig &c = r.Config;
    QString h = QStringLiteral(
        "<h2>Configuration read from the transponder</h2><table width=\"100%\" cellpadding=\"2\">");
    h += Row(QStringLiteral("MMSI"), Esc(c.MMSI));
    h += Row(QStringLiteral("Name"), Esc(c.Name));
    h += Row(QStringLiteral("Call sign"), Esc(c.CallSign));
    // Shows the numeric ship type and its wording together, escaped as one string.
    h += Row(QStringLiteral("Ship type"),
             Esc(QStringLiteral("%1 (%2)").arg(c.ShipType).arg(AIS_ShipTypeText(c.ShipType))));
    h += Row(QStringLiteral("Antenna position"),
             Esc(QStringLiteral(
                     "A %1 m from the bow, B %2 m from the stern, C %3 m from port, D %4 m from starboard")
                     .arg(c.Antenna.A, c.Antenna.B, c.Antenna.C, c.Antenna.D)));
    h += Row(QStringLiteral("Silent mode"),
             c.SilentBySetting ? QStringLiteral("on (receive only)") : QStringLiteral("off"));
    return h + QStringLiteral("</table>");
}

QString Check(const TCheckResult &r)
{
    // The heading holds the check's title and coloured verdict, and the finding follows as a
    // paragraph.
    QString h = QStringLiteral("<h3>%1 &mdash; %2</h3><p>%3</p>")
                    .arg(Esc(CheckTitle(r.Id)), Verdict(r.Verdict), Esc(r.Finding));
    if (!r.Advice.isEmpty())
        h += QStringLiteral("<p><b>What to do:</b> %1</p>").arg(Esc(r.Advice));
    // A check without evidence ends after its finding and advice, so no empty table is written.
    if (r.Evidence.isEmpty())
        return h;
    h += QStringLiteral("<table width=\"100%\" cellpadding=\"2\" cellspacing=\"0\" border=\"0\">");
    // Each evidence row shows the receive time in UTC to the millisecond, the raw sentence in
    // teletype below its decoded text, and all three are escaped.
    for (const TCheckEvidence &e : r.Evidence)
        h += QStringLiteral("<tr><td width=\"17%\" valign=\"top\"><small>%1</small></td>"
                            "<td valign=\"top\"><tt><small>%2</small></tt><br><small>%3</small></td></tr>")
                 .arg(Esc(e.Utc.toUTC().toString(QStringLiteral("HH:mm:ss.zzz"))), Esc(e.Sentence),
                      Esc(e.Decoded));
    return h + QStringLiteral("</table>");
}

QString Limits(const TCheckLimits &l)
{
    // The numbers come from the limits the run used. RateTolerance is a fraction: 0.1 prints as
    // "10 %" through lround(0.1 * 100). The transmitter line's fixed 6 and 60 are the thresholds
    // TxAntennaVerdict tests.
    const QString items[] = {
        QStringLiteral(
            "Transmitted position within %1 m of the GNSS fix received within %2 s of the report; speed "
            "within %3 knots of the GNSS speed; course within %4&deg; of the GNSS course above %5 knots.")
            .arg(l.PositionMetres)
            .arg(l.FixAgeSeconds)
            .arg(l.SogKnots)
            .arg(l.CogDegrees)
            .arg(l.MovingKnots),
        QStringLiteral(
            "Position reports every %1 s above %2 knots and every %3 s at or below, each spacing within "
            "%4 %; each part of the static data every %5 s within the same tolerance.")
            .arg(l.MovingSeconds)
            .arg(l.MovingKnots)
            .arg(l.SlowSeconds)
            .arg(std::lround(l.RateTolerance * 100))
            .arg(l.StaticSeconds),
        QStringLiteral("Supply from %1 V to %2 V at rest and while transmitting, dropping at most %3 V.")
            .arg(l.MinVolts)
            .arg(l.MaxVolts)
            .arg(l.MaxDropVolts),
        QStringLiteral(
            "Transmitter and antenna: forward power at least 6 times the reflected power, reflected "
            "power below 60, no VSWR alarm."),
        QStringLiteral(
            "GNSS: a 2D or 3D fix throughout, at least %1 satellites in use, HDOP below %2, no jamming "
            "reported.")
            .arg(l.MinSatellites)
            .arg(l.MaxHdop),
    };
    QString h = QStringLiteral("<h2>Limits used</h2><ul>");
    // Items are inserted unescaped because they already hold markup such as the degree entity.
    for (const QString &i : items)
        h += QStringLiteral("<li>%1</li>").arg(i);
    return h + QStringLiteral("</ul>");
}

// The error is written only when the caller gave a place for it. The result is always false, so
// writers can return it directly.
bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

TCheckReport CheckReportOf(const TCheckRun &run, const QString &installer, const QString &vessel,
                           const QDateTime &created)
{
    // Date, installer and vessel come from the caller; everything else is read from the run.
    TCheckReport r;
    r.Created = created;
    r.Installer = installer;
    r.Vessel = vessel;
    r.Device = run.WatchedVersion();
    // Without an install check the report keeps default-built configuration and limits.
    if (const TInstallCheck *check = run.Check()) {
        r.Config = check->Config();
        r.Limits = check->Limits();
    }
    r.Started = run.Started();
    r.Ended = run.Ended();
    r.Cancelled = run.Cancelled();
    r.EndedByLink = run.EndedByLink();
    r.Results = run.Results();
    return r;
}

QString CheckReportHtml(const TCheckReport &r)
{
    QString h = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>AIS transponder "
                               "installation check</title></head><body>");
    h += QStringLiteral("<h1>AIS transponder installation check</h1>");
    h += QStringLiteral("<table width=\"100%\" cellpadding=\"2\">");
    h += Row(QStringLiteral("Date"), Esc(Time(r.Created)));
    h += Row(QStringLiteral("Vessel"), Field(r.Vessel));
    h += Row(QStringLiteral("Installer"), Field(r.Installer));
    // An empty value always gives a blank line, here to sign by hand.
    h += Row(QStringLiteral("Signature"), Field({}));
    QString watch = QStringLiteral("%1 to %2").arg(Time(r.Started), Time(r.Ended));
    // EndedByLink is tested first, so a lost connection is named even when Cancelled is also set.
    if (r.EndedByLink)
        watch += QStringLiteral(" (cancelled: the connection ended)");
    else if (r.Cancelled)
        watch += QStringLiteral(" (cancelled)");
    h += Row(QStringLiteral("Watched"), Esc(watch));
    h += Row(QStringLiteral("Result"), Esc(CheckSummary(r.Results)));
    h += QStringLiteral("</table>");
    h += Identity(r) + Configuration(r);

    h += QStringLiteral("<h2>Summary</h2><table width=\"100%\" cellpadding=\"2\">");
    // One summary row per result, in the order of the run's results; the Check sections below
    // follow the same order.
    for (const TCheckResult &c : r.Results)
        h += QStringLiteral("<tr><td width=\"55%\"><b>%1</b></td><td>%2</td></tr>")
                 .arg(Esc(CheckTitle(c.Id)), Verdict(c.Verdict));
    // The checks start on a page of their own, so no heading is left alone at a page's foot.
    h += QStringLiteral("</table><h2 style=\"page-break-before: always\">Checks</h2>"
                        "<p><small>Each check lists the sentences it relied on, with the time (UTC) the tool "
                        "received them.</small></p>");
    for (const TCheckResult &c : r.Results)
        h += Check(c);
    h += Limits(r.Limits);
    // The version text is read as Latin-1 and escaped like any other text.
    h += QStringLiteral(
             "<p><small>Times are the moments the tool received each sentence from the transponder. "
             "Written by SVOX_ProgTool %1.</small></p>")
             .arg(Esc(QString::fromLatin1(ProgramInfo::Version())));
    return h + QStringLiteral("</body></html>");
}

QPageSize::PageSizeId DefaultReportPageSize(const QLocale &locale)
{
    // Only the territories listed get Letter; any other, for example France, gets A4.
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines: return QPageSize::Letter;
    default: return QPageSize::A4;
    }
}

bool WriteCheckReportHtml(const QString &path, const TCheckReport &report, QString *error)
{
    // QSaveFile writes to a temporary file and renames it onto the path only at commit, so on
    // failure an earlier file at the path stays as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    // A write error here is not checked on its own; QSaveFile remembers it and commit below then
    // fails with its reason.
    f.write(CheckReportHtml(report).toUtf8());
    if (!f.commit())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    return true;
}

bool WriteCheckReportPdf(const QString &path, const TCheckReport &report, QPageSize::PageSizeId pageSize,
                         QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    {
        QPdfWriter pdf(&f);
        pdf.setTitle(QStringLiteral("AIS transponder installation check"));
        pdf.setCreator(QStringLiteral("SVOX_ProgTool"));
        pdf.setPageSize(QPageSize(pageSize));
        // 15 mm on every side of whichever paper size was chosen.
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        QTextDocument doc;
        // A long text without spaces (a sentence, a device text) breaks anywhere rather than
        // running off the page.
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(wrap);
        QFont body = doc.defaultFont();
        // The 9.5 point font is set before setHtml, so text the HTML does not size itself takes
        // it.
        body.setPointSizeF(9.5);
        doc.setDefaultFont(body);
        doc.setHtml(CheckReportHtml(report));
        doc.print(&pdf);
    }
    if (!f.commit())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    return true;
}
