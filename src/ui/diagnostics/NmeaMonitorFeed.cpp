/*
 * Buffers tapped lines for an NMEA monitor view. Each line is formatted once into a capped text.
 * It is always kept in a ring bounded by count and bytes, and is also queued for the next batch
 * unless paused or filtered out. TakeBatch hands the queued lines to the view. Shown rebuilds the
 * full view from the ring with the current filter.
 */
#include "NmeaMonitorFeed.h"

#include <QRegularExpression>

namespace {

// "$GPRMC,..." gives "GPRMC", "!AIVDM,..." gives "AIVDM"; at most `maxChars` of it.
QString AddressOf(QStringView line, qsizetype maxChars)
{
    const qsizetype start = line.startsWith(u'$') || line.startsWith(u'!') ? 1 : 0;
    const qsizetype comma = line.indexOf(u',', start);
    return line.mid(start, comma < 0 ? -1 : comma - start).left(maxChars).toString();
}

} // namespace

TNmeaMonitorFeed::TNmeaMonitorFeed(int ringSize, int batchSize, qsizetype ringBytes)
    : FRingSize(ringSize), FBatchSize(batchSize), FRingBytes(ringBytes)
{
}

QString TNmeaMonitorFeed::Text(const TTappedLine &line)
{
    // Only as much of the line as can be shown goes in: a string cut afterwards would keep the
    // memory of the whole line.
    QString text = line.Time.toUTC().toString(QStringLiteral("HH:mm:ss.zzz ")) +
                   LineDirectionText(line.Direction) + u' ';
    // The line is cut before it is appended, so at most MaxShownChars of it is copied.
    text += QStringView(line.Line).left(MaxShownChars);
    // Three characters are freed so the "..." keeps the result at exactly MaxShownChars.
    if (text.size() > MaxShownChars) {
        text.truncate(MaxShownChars - 3);
        text += QStringLiteral("...");
    }
    return text;
}

void TNmeaMonitorFeed::Add(const TTappedLine &line)
{
    TEntry entry{Text(line), AddressOf(line.Line, MaxShownChars)};
    if (!FPaused && Passes(entry)) {
        // A full batch drops its oldest line and counts it in FDropped.
        if (qsizetype(FPending.size()) >= FBatchSize) {
            FPending.pop_front();
            ++FDropped;
        }
        FPending.push_back(entry.Text);
    }
    // The ring takes every line, even paused or filtered ones, so Shown can rebuild the view after
    // the filter changes.
    FBytes += entry.Bytes();
    FRing.push_back(std::move(entry));
    // The oldest entries are trimmed until both limits hold; an entry larger than FRingBytes on
    // its own leaves the ring empty.
    while (!FRing.empty() && (qsizetype(FRing.size()) > FRingSize || FBytes > FRingBytes)) {
        FBytes -= FRing.front().Bytes();
        FRing.pop_front();
    }
}

QStringList TNmeaMonitorFeed::TakeBatch()
{
    QStringList batch(FPending.begin(), FPending.end());
    FPending.clear();
    return batch;
}

void TNmeaMonitorFeed::SetFilter(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // For example, "gga, RMC" gives two terms, each matched case-insensitively as a substring of
    // the address.
    FFilter = text.left(MaxFilterChars).split(separators, Qt::SkipEmptyParts);
    // The pending lines were chosen under the old filter, so they are discarded; the view is
    // expected to rebuild from Shown.
    FPending.clear();
}

void TNmeaMonitorFeed::SetPaused(bool paused)
{
    FPaused = paused;
    FPending.clear();
}

bool TNmeaMonitorFeed::Passes(const TEntry &entry) const
{
    // An empty filter lets every line pass.
    if (FFilter.isEmpty())
        return true;
    for (const QString &type : FFilter)
        if (entry.Address.contains(type, Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList TNmeaMonitorFeed::Shown() const
{
    QStringList out;
    for (const TEntry &e : FRing)
        if (Passes(e))
            out << e.Text;
    return out;
}
