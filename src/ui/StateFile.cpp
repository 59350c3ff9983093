/*
 * Saves and restores the tool's remembered key, host and port in a small private file, as three
 * length-prefixed UTF-8 fields in that order. Decoding starts from the given defaults and replaces
 * fields only as far as the bytes parse, so a cut-off or damaged file keeps the fields read before
 * the damage.
 */
#include "StateFile.h"

#include "PrivateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void AppendString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    quint64 length = quint64(utf8.size());
    do {
        // Writes the byte length 7 bits at a time, low bits first, setting the high bit on every
        // byte except the last, then appends the text itself; for example, 300 bytes gives 0xAC
        // 0x02.
        quint8 byte = length & 0x7F;
        length >>= 7;
        if (length)
            byte |= 0x80;
        out.append(char(byte));
    } while (length);
    out.append(utf8);
}

// False when the data ends inside the field or the field is longer than allowed.
bool ReadString(const QByteArray &in, qsizetype &pos, QString &text)
{
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        // The shift limit stops reading after five length bytes, so a run of high-bit bytes cannot
        // make the loop run on.
        if (pos >= in.size() || shift > 28)
            return false;
        const quint8 byte = quint8(in[pos++]);
        length |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    // Both limits are checked before any text is read: the field cap, and the bytes actually left
    // after the length.
    if (length > quint64(TStateFile::MaxFieldBytes) || length > quint64(in.size() - pos))
        return false;
    text = QString::fromUtf8(in.constData() + pos, qsizetype(length));
    pos += qsizetype(length);
    return true;
}

} // namespace

QString TStateFile::DefaultPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The file goes in the per-user cache folder and is named after the running program, with a
    // leading tilde.
    return QDir(dir).filePath(QLatin1Char('~') + program + QLatin1String("_SVOX_ProgTool.fds"));
}

QByteArray TStateFile::Encode(const TToolState &state)
{
    QByteArray out;
    AppendString(out, state.Key);
    AppendString(out, state.Host);
    AppendString(out, state.Port);
    return out;
}

TToolState TStateFile::Decode(const QByteArray &bytes, const TToolState &defaults)
{
    TToolState state = defaults;
    if (bytes.isEmpty())
        return state;
    qsizetype pos = 0;
    QString key, host, port;
    // Fields are taken one at a time. If the host fails to parse, the key just read is kept and
    // the host and port stay at their defaults; if only the port fails, key and host are kept.
    if (!ReadString(bytes, pos, key))
        return state;
    state.Key = key;
    if (!ReadString(bytes, pos, host))
        return state;
    state.Host = host;
    if (ReadString(bytes, pos, port))
        state.Port = port;
    return state;
}

TToolState TStateFile::Read(const QString &path, const TToolState &defaults)
{
    const std::optional<QByteArray> bytes = TPrivateFile::Read(path, MaxFileBytes);
    // A missing, unusual or oversized file leaves the defaults unchanged.
    return bytes ? Decode(*bytes, defaults) : defaults;
}

bool TStateFile::Write(const QString &path, const TToolState &state)
{
    return TPrivateFile::Replace(path, Encode(state));
}
