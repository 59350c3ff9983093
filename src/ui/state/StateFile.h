#pragma once
// The tool's only persisted state: the factory-reset key, the WiFi host and the WiFi port of
// the last session. The file holds three strings, each as its UTF-8 byte length (seven bits
// per byte, least significant group first, high bit set on all but the last byte) followed by
// the bytes; no header, version or checksum.
#include <QByteArray>
#include <QString>

struct TToolState {
    QString Key;
    QString Host;
    QString Port;
    bool operator==(const TToolState &) const = default;
};

class TStateFile {
public:
    // Bounds for a file that someone else may have written: longer fields or files are not
    // state this tool wrote. The writer cuts a longer field (at a character boundary) to fit.
    static constexpr qsizetype MaxFieldBytes = 4096;
    static constexpr qsizetype MaxFileBytes = 3 * (MaxFieldBytes + 5);

    // The per-user location: "~<program>_SVOX_ProgTool.fds" in the user's cache directory
    // (not the shared temporary directory, which every user can write).
    static QString DefaultPath();

    static QByteArray Encode(const TToolState &state);
    // Fields read completely are kept; a field cut short, over-long or missing takes its
    // default, and so do all fields after it. Bytes after the port make it all defaults.
    static TToolState Decode(const QByteArray &bytes, const TToolState &defaults);

    // A missing, unreadable, empty or over-long file gives the defaults, and so does a link or
    // anything else that is not a regular file.
    static TToolState Read(const QString &path, const TToolState &defaults);
    // Replaces the file atomically (a crash leaves the old file or the new one, never half), in
    // an owner-only folder; a link at the path is replaced, not followed.
    static bool Write(const QString &path, const TToolState &state);
};
