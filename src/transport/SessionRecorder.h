#pragma once
// Records the tapped line flow to a file, one record a line:
//   <ISO time UTC> <RX|TX> <line>
// The file is created new and owner-only in a folder the caller holds open (and has checked); nothing
// already at its name is written into. It is bounded: when the next record would take it past the size
// limit it becomes "<name>.1" (replacing the one before) and a new file starts. A write error ends the
// recording and says why, in the system's words; the file then ends with the last whole record. Nothing
// is retried.
#include "LineTap.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class TSessionRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 DefaultLimitBytes = 5 * 1024 * 1024;

    explicit TSessionRecorder(qint64 limitBytes = DefaultLimitBytes, QObject *parent = nullptr);
    ~TSessionRecorder() override;

    // Starts a recording in a new file `name` of the open folder `folder` (a descriptor the
    // recorder duplicates; `folderPath` names it in messages). False, with the reason, when the
    // file cannot be created, also when something is at that name already.
    bool Start(int folder, const QString &folderPath, const QString &name, QString *error);
    void Stop();
    bool IsRecording() const { return FFile >= 0; }
    // Where the recording goes.
    QString Path() const;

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
    int FFolder = -1;
    QString FFolderPath;
    QString FName;
    int FFile = -1;
    qint64 FSize = 0;
};
