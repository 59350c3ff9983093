// "Record session": the switch records the tapped lines into a new private file in an owner-only
// folder of this user and turns itself off with the reason when the recording cannot start.
#include "LineTap.h"
#include "QtPrinters.h"
#include "SessionRecordSwitch.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SessionRecordSwitchTest : public ::testing::Test {
protected:
    QCheckBox *Switch() { return view->findChild<QCheckBox *>(QStringLiteral("CheckBox_Connection_Record")); }
    QString State() { return view->findChild<QLabel *>(QStringLiteral("Label_Connection_Record"))->text(); }
    void Make(const QString &folder) { view = std::make_unique<TSessionRecordSwitch>(tap, folder); }
    void Tap(const QString &line)
    {
        emit tap.Tapped(TTappedLine{QDateTime::currentDateTimeUtc(), TLineDirection::TX, line});
    }

    QTemporaryDir dir;
    TLineTap tap;
    std::unique_ptr<TSessionRecordSwitch> view;
};

TEST_F(SessionRecordSwitchTest, RecordsWhileOnIntoAnOwnerOnlyFolder)
{
    const QString folder = dir.filePath(QStringLiteral("sessions"));
    Make(folder);
    Tap(QStringLiteral("$BEFORE"));
    Switch()->setChecked(true);
    Tap(QStringLiteral("$DURING"));
    Switch()->setChecked(false);
    Tap(QStringLiteral("$AFTER"));

    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("session-")) && files[0].endsWith(QStringLiteral(".log")));
    EXPECT_EQ(State(), QStringLiteral("Recording ended."));
    QFile f(QDir(folder).filePath(files[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.endsWith(" TX $DURING\n")) << text.constData();
    EXPECT_EQ(text.count('\n'), 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SessionRecordSwitchTest, RefusesALinkAnotherUsersFolderAndAFileWithTheReason)
{
    // A folder that others may enter, which a link can point at.
    const QString open = dir.filePath(QStringLiteral("open"));
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0755), 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(open, link));
    // Someone else's folder: made so when the tests run as root; otherwise the root folder is one.
    QString others = dir.filePath(QStringLiteral("others"));
    ASSERT_EQ(::mkdir(QFile::encodeName(others).constData(), 0755), 0);
    if (::chown(QFile::encodeName(others).constData(), 65534, 65534) != 0)
        others = QStringLiteral("/");
    // A file where the folder should be.
    const QString file = dir.filePath(QStringLiteral("taken"));
    QFile(file).open(QIODevice::WriteOnly);

    const std::pair<QString, const char *> cases[] = {
        {link, "it is a link"}, {others, "it belongs to another user"}, {file, "it is not a folder"}};
    for (const auto &[folder, why] : cases) {
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &before), 0);
        Make(folder);
        Switch()->setChecked(true);
        Tap(QStringLiteral("$DURING"));
        EXPECT_FALSE(Switch()->isChecked()) << why;
        EXPECT_EQ(State(), QStringLiteral("Cannot use the folder %1: %2").arg(folder, QLatin1String(why)));
        // Left as it was: not tightened, nothing written into it.
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << why;
        EXPECT_EQ(after.st_uid, before.st_uid) << why;
    }
    EXPECT_TRUE(QDir(open).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(QDir(others).entryList({QStringLiteral("session-*")}, QDir::Files).isEmpty());
}

} // namespace
