// "Record session": the switch records the tapped lines into a new private file and turns
// itself off with the reason when the recording cannot start or go on.
#include "LineTap.h"
#include "SessionRecordSwitch.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

TEST_F(SessionRecordSwitchTest, TurnsItselfOffWithTheReasonWhenItCannotRecord)
{
    // A file where the folder should be.
    const QString folder = dir.filePath(QStringLiteral("taken"));
    QFile(folder).open(QIODevice::WriteOnly);
    Make(folder);
    Switch()->setChecked(true);
    EXPECT_FALSE(Switch()->isChecked());
    EXPECT_EQ(State(), QStringLiteral("Cannot create the folder ") + folder);
}

} // namespace
