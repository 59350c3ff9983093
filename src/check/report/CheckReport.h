#pragma once
// The owner's report of an installation check, as HTML and as PDF: the transponder's identity,
// the configuration read from it, every check with its verdict, finding, advice and evidence
// (the decoded sentences with their UTC receive times), the limits used, the date, and fields
// for the installer and the vessel. Qt's text document lays it out for the chosen paper size;
// no widgets, so a command-line tool writes the same report.
#include "CheckRun.h"

#include <QPageSize>

struct TCheckReport {
    QDateTime Created; // UTC
    QString Installer; // empty: a line to fill in by hand
    QString Vessel;    // empty: a line to fill in by hand
    std::optional<TNMEA_VER> Device;
    TCheckConfig Config;
    TCheckLimits Limits;
    QDateTime Started;
    QDateTime Ended;
    bool Cancelled = false;
    bool EndedByLink = false; // cancelled because the connection ended
    QList<TCheckResult> Results;
};

// The report of the run's last watch (null times and no results before the first).
TCheckReport CheckReportOf(const TCheckRun &run, const QString &installer, const QString &vessel,
                           const QDateTime &created);

// The report as one HTML page (every device text escaped).
QString CheckReportHtml(const TCheckReport &report);
// Letter where it is the usual paper (the Americas' letter countries), A4 elsewhere.
QPageSize::PageSizeId DefaultReportPageSize(const QLocale &locale);

// Write the report; false with a readable reason when the file cannot be written.
bool WriteCheckReportHtml(const QString &path, const TCheckReport &report, QString *error);
bool WriteCheckReportPdf(const QString &path, const TCheckReport &report, QPageSize::PageSizeId pageSize,
                         QString *error);
