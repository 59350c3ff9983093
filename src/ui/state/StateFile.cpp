#include "StateFile.h"

#include "PrivateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Cut at a character boundary to the field bound, so that the writer never writes a field the
// reader refuses (which would cost the fields after it too).
QByteArray BoundedUtf8(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > TStateFile::MaxFieldBytes) {
        qsizetype cut = TStateFile::MaxFieldBytes;
        while (cut > 0 && (quint8(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    return utf8;
}

void AppendString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = BoundedUtf8(text);
    quint64 length = quint64(utf8.size());
    do {
        quint8 byte = length & 0x7F;
        length >>= 7;
        if (length)
            byte |= 0x80;
        out.append(char(byte));
    } while (length);
    out.append(utf8);
}

// False when the data ends inside the field or the field is longer than allowed; the text is
// left alone then.
bool ReadString(const QByteArray &in, qsizetype &pos, QString &text)
{
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        if (pos >= in.size() || shift > 28)
            return false;
        const quint8 byte = quint8(in[pos++]);
        length |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    if (length > quint64(TStateFile::MaxFieldBytes) || length > quint64(in.size() - pos))
        return false;
    // Bytes that are not UTF-8 read as U+FFFD, three bytes each when written again: the text is
    // cut as the writer will cut it, so that what is read is what gets written.
    text = QString::fromUtf8(BoundedUtf8(QString::fromUtf8(in.constData() + pos, qsizetype(length))));
    pos += qsizetype(length);
    return true;
}

} // namespace

QString TStateFile::DefaultPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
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
    qsizetype pos = 0;
    for (QString *field : {&state.Key, &state.Host, &state.Port}) {
        if (!ReadString(bytes, pos, *field))
            return state;
    }
    // Nothing follows the port in a file this tool wrote; a zero-filled file left by a crash
    // would otherwise read as three empty fields.
    return pos == bytes.size() ? state : defaults;
}

TToolState TStateFile::Read(const QString &path, const TToolState &defaults)
{
    const std::optional<QByteArray> bytes = TPrivateFile::Read(path, MaxFileBytes);
    return bytes ? Decode(*bytes, defaults) : defaults;
}

bool TStateFile::Write(const QString &path, const TToolState &state)
{
    return TPrivateFile::Replace(path, Encode(state));
}
