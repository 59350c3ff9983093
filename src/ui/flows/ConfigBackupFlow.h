#pragma once
// Saving the device's configuration to a file and restoring it, from the window's "Backup"
// button once the read-out has completed: the button offers both in a small dialog of plain
// buttons, which the keyboard and a screen reader reach like any other. The device's values are the replies
// as they arrive (the read-out, page re-reads, save read-backs). A restore checks the file, shows what
// differs, and writes the ticked items with one save job of the sequencer: set sentence, pause, query, then
// the store command. Dialogs open window modal; nothing here waits.
#include "ConfigBackup.h"

#include <QObject>
#include <functional>

class QRecursiveMutex;
class QPushButton;
class QWidget;
class TExchangeWindow;
class TReqSet;
class TSVOX_Setting;

class TConfigBackupFlow : public QObject {
    Q_OBJECT
public:
    static constexpr auto SavedText = ConfigBackup::SavedText;
    static constexpr auto NothingReadText = ConfigBackup::NothingReadText;
    static constexpr auto SameText = ConfigBackup::SameText;

    struct TWiring {
        QWidget &Window; // the dialogs' parent
        TSVOX_Setting &Settings;
        QRecursiveMutex &StatusLock; // the settings model's lock
        TExchangeWindow &Exchange;
        // A save job and the wait before its first step, in the window's timing.
        std::function<void(TReqSet job, int32_t firstInterval)> StartSave;
        std::function<bool()> Busy;
        std::function<void(const QString &text)> ShowInformation;
    };

    static constexpr auto ChoiceTitle = "Configuration backup";

    // The button goes to `buttonParent`; the window places it. It is usable once the device has
    // been read out and while the window is not busy.
    TConfigBackupFlow(TWiring wiring, QWidget *buttonParent);

    QPushButton *Button() const { return FButton; }

    // Every decoded reply of the device.
    void TakeReply(const TReplyValue &reply);
    // The window's busy lock changed; a restore ends with it.
    void BusyChanged(bool busy);
    // The device was read out, or the connection went.
    void ConnectionChanged();
    // A restore is writing: the device's replies are read-backs, not changes to answer.
    bool Restoring() const;

    // The file dialogs' choices.
    void SaveTo(const QString &path);
    void RestoreFrom(const QString &path);

private:
    bool Available() const;
    void ChooseClick();
    void SaveClick();
    void RestoreClick();
    void Write(const TConfigBackup &file, const QList<TScanReq> &items);

    TWiring FWiring;
    QPushButton *FButton;
    TConfigBackup FDevice;
    bool FInReadOut = false;
};
