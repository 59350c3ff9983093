#pragma once
// Records the tapped line flow to a file, one record a line:
//   <ISO time UTC> <RX|TX> <line>
// The file is created owner-only and never through a link. It is bounded: when the next record
// would take it past the size limit it becomes "<path>.1" (replacing the one before) and a new
// file starts. A write error ends the recording and says why; nothing is retried.
#include "LineTap.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

class TSessionRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 DefaultLimitBytes = 5 * 1024 * 1024;

    explicit TSessionRecorder(qint64 limitBytes = DefaultLimitBytes, QObject *parent = nullptr);
    ~TSessionRecorder() override;

    // Starts a recording at `path`, replacing a file of that name. False, with the reason, when
    // the file cannot be created or is not a regular file.
    bool Start(const QString &path, QString *error);
    void Stop();
    bool IsRecording() const { return FFile.isOpen(); }

    // Appends one record; does nothing while not recording.
    void Record(const TTappedLine &line);

    // The record as written, line end included.
    static QByteArray Format(const TTappedLine &line);

signals:
    // The recording has ended on an error; `reason` is meant for the operator.
    void Failed(const QString &reason);

private:
    bool Open(QString *error);
    bool Rotate(QString *error);
    void Fail(const QString &reason);

    qint64 FLimit;
    QString FPath;
    QFile FFile;
    qint64 FSize = 0;
};
