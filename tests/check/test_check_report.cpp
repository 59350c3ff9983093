// The owner's report: the HTML carries the device, the configuration, every verdict with its
// evidence and the fields to fill in, with the device's texts escaped; the PDF, on A4 and on
// Letter, holds the same text (read back with pdftotext) and no word runs off its page.
#include "CheckReport.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed UTC start keeps every time in the report predictable. Adding 430 seconds gives the
// 10:07:10 creation time the HTML test looks for.
const QDateTime kT0 = QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC);

// A report with one check of each verdict, a device text that needs escaping and one that has
// no place to break.
TCheckReport Report()
{
    TCheckReport r;
    r.Created = kT0.addSecs(430);
    r.Installer = QStringLiteral("J. Installer");
    r.Device = TNMEA_VER{QStringLiteral("MRV"), QStringLiteral("20240117"), QStringLiteral("SVOX-B <rev A>"),
                         QStringLiteral("2.1.4"), QStringLiteral("1.3")};
    r.Config = {
        QStringLiteral("211234560"),
        QStringLiteral("MARIVO & DEMO"),
        QStringLiteral("DSIM7"),
        37,
        TAIS_GPS_Pos{QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2")},
        false};
    r.Started = kT0;
    r.Ended = kT0.addSecs(420);
    const QString longText(90, QLatin1Char('W'));
    // Check 0 fails, check 1 is not seen and all the rest pass. The HTML test's "8 passed, 1
    // failed, 1 not seen yet" therefore holds only while CheckCount is ten.
    for (int id = 0; id < CheckCount; ++id) {
        TCheckResult c;
        c.Id = TCheckId(id);
        c.Verdict = id == 0   ? TCheckVerdict::Failed
                    : id == 1 ? TCheckVerdict::NotSeen
                              : TCheckVerdict::Passed;
        // Only the failed check's finding carries the ninety-letter run with no break point,
        // together with the ampersand.
        c.Finding =
            id == 0 ? QStringLiteral("transmitted name \"%1\", configured \"MARIVO & DEMO\".").arg(longText)
                    : QStringLiteral("Finding of check %1.").arg(id);
        // Advice is set only for the failed check, so the "What to do" line appears exactly once.
        if (c.Verdict == TCheckVerdict::Failed)
            c.Advice = QStringLiteral("Enter the name and save it.");
        // There are two pieces of evidence per check, at id×10+1 and id×10+2 seconds, with the id
        // put into the sentence. This keeps every sentence and timestamp distinct and free of
        // spaces, so each one can be found on its own.
        c.Evidence = {{kT0.addSecs(id * 10 + 1),
                       QStringLiteral("!AIVDO,1,1,,A,H3pro:4q3?=1B0000000000000%1,2*4B").arg(id),
                       QStringLiteral("message 24A: MMSI 211234560, name \"%1\"").arg(id)},
                      {kT0.addSecs(id * 10 + 2),
                       QStringLiteral("$PMRV,RES,ADC,28,5,4E,4B,3A,38,1,1,20,0,0,31*%1%1").arg(id),
                       QStringLiteral("supply 12.5 V at rest, 12.0 V transmitting")}};
        r.Results << c;
    }
    return r;
}

// Waits up to thirty seconds. A timeout or a non-zero exit is recorded as a non-fatal failure, and
// whatever reached standard output is still returned.
QString RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Removes every run of whitespace, so the comparison ignores where pdftotext breaks lines or how
// it spaces words. "SVOX-B <rev A>" becomes "SVOX-B<revA>".
QString Squeezed(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

TEST(CheckReport, HtmlHoldsTheDeviceTheConfigurationEveryVerdictAndItsEvidence)
{
    const TCheckReport r = Report();
    const QString html = CheckReportHtml(r);
    for (const char *text :
         {"2026-06-01 10:07:10 UTC", "J. Installer", "20240117", "2.1.4", "211234560", "DSIM7",
          "37 (Pleasure Craft)", "A 8 m from the bow", "8 passed, 1 failed, 1 not seen yet",
          "What to do:</b> Enter the name and save it."})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    // The device's texts are escaped; the vessel and the signature are lines to fill in.
    EXPECT_TRUE(html.contains(QStringLiteral("SVOX-B &lt;rev A&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("MARIVO &amp; DEMO")));
    EXPECT_FALSE(html.contains(QStringLiteral("<rev A>")));
    // Exactly two blank lines to fill in are expected: the vessel and the signature.
    EXPECT_EQ(html.count(QStringLiteral("______________________________")), 2);
    for (const TCheckResult &c : r.Results) {
        EXPECT_TRUE(html.contains(CheckTitle(c.Id).toHtmlEscaped())) << CheckTitle(c.Id).toStdString();
        for (const TCheckEvidence &e : c.Evidence) {
            EXPECT_TRUE(html.contains(e.Sentence.toHtmlEscaped())) << e.Sentence.toStdString();
            // Evidence times are printed to the millisecond.
            EXPECT_TRUE(html.contains(e.Utc.toString(QStringLiteral("HH:mm:ss.zzz"))));
        }
    }
    EXPECT_TRUE(html.contains(QStringLiteral("FAILED")));
    EXPECT_TRUE(html.contains(QStringLiteral("NOT SEEN YET")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.html"));
    QString error;
    // The written file must equal the in-memory HTML when read back as UTF-8.
    ASSERT_TRUE(WriteCheckReportHtml(path, r, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), html);
    // A folder that does not exist must make the write fail and fill in the error text.
    EXPECT_FALSE(WriteCheckReportHtml(dir.filePath(QStringLiteral("no/such/folder/report.html")), r, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CheckReport, PdfOnA4AndLetterKeepsEveryWordOnItsPage)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, installed by scripts/install-deps.sh)";
    const TCheckReport r = Report();
    QTemporaryDir dir;
    const std::pair<QPageSize::PageSizeId, QSizeF> papers[] = {{QPageSize::A4, {595.28, 841.89}},
                                                               {QPageSize::Letter, {612, 792}}};
    for (const auto &[paper, points] : papers) {
        const QString name = QPageSize::key(paper);
        SCOPED_TRACE(name.toStdString());
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(WriteCheckReportPdf(pdf, r, paper, &error)) << error.toStdString();

        // The text: every verdict and every sentence of the evidence, unbroken.
        const QString text = Squeezed(RunTool(pdftotext, {pdf, QStringLiteral("-")}));
        for (const TCheckResult &c : r.Results) {
            EXPECT_TRUE(text.contains(Squeezed(CheckTitle(c.Id)))) << CheckTitle(c.Id).toStdString();
            // Evidence sentences hold no whitespace, so they are searched as they are in the
            // squeezed text.
            for (const TCheckEvidence &e : c.Evidence)
                EXPECT_TRUE(text.contains(e.Sentence)) << e.Sentence.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("SVOX-B<revA>")));
        // The unbreakable run must survive whole, with no letters lost or hyphen added where it
        // meets the right margin.
        EXPECT_TRUE(text.contains(QString(90, QLatin1Char('W'))));

        // Every word lies inside its page's margins (15 mm, 42.5 pt; a little slack for the
        // glyphs' boxes).
        const QString boxes = RunTool(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        const QRegularExpressionMatch size = page.match(boxes);
        ASSERT_TRUE(size.hasMatch());
        EXPECT_NEAR(size.captured(1).toDouble(), points.width(), 1);
        EXPECT_NEAR(size.captured(2).toDouble(), points.height(), 1);
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                     "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        int words = 0;
        for (const QRegularExpressionMatch &w : word.globalMatch(boxes)) {
            ++words;
            // The margin is 42.5 points. The limits of 40 and 38 allow 2.5 and 4.5 points for
            // glyph boxes that reach past the text.
            EXPECT_GE(w.captured(1).toDouble(), 40) << w.captured(5).toStdString();
            EXPECT_GE(w.captured(2).toDouble(), 38) << w.captured(5).toStdString();
            EXPECT_LE(w.captured(3).toDouble(), points.width() - 40) << w.captured(5).toStdString();
            EXPECT_LE(w.captured(4).toDouble(), points.height() - 38) << w.captured(5).toStdString();
        }
        // Requiring over 300 words stops an empty or unparsed bbox output from passing the margin
        // checks with no words to test.
        EXPECT_GT(words, 300);

        // Pictures of the pages to look at.
        if (const QString shots = qEnvironmentVariable("SVOX_SHOTS_DIR"); !shots.isEmpty())
            RunTool(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), pdf,
                     QDir(shots).filePath(QStringLiteral("check_report_") + name)});
    }
}

int main(int argc, char **argv)
{
    // The GUI application is created before the tests run and lives until RUN_ALL_TESTS returns.
    // InitGoogleTest then reads its own flags from the same arguments.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
