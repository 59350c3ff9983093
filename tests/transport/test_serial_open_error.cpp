// What the operator reads when a serial port cannot be opened.
#include "QtPrinters.h"
#include "SerialOpenError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

TEST(SerialOpenError, NamesThePortTheReasonAndForMissingAccessTheRemedy)
{
    struct Case {
        TSerialOpenFailure failure;
        const char *text;
    };
    // Describe writes "Port <name>: <reason>." and adds the final period only when the reason
    // lacks one, as the second case shows. An empty reason reads "the system gave no reason." With
    // AccessDenied set, CRLF-separated lines follow that name Group and User in a usermod command.
    const Case cases[] = {
        {{"/dev/ttyUSB0", "No such file or directory", false, "", ""},
         "Port /dev/ttyUSB0: No such file or directory."},
        {{"/dev/ttyUSB0", "Device or resource busy.", false, "", ""},
         "Port /dev/ttyUSB0: Device or resource busy."},
        {{"COM3", "", false, "", ""}, "Port COM3: the system gave no reason."},
        {{"/dev/ttyACM0", "Permission denied", true, "uucp", "alice"},
         "Port /dev/ttyACM0: Permission denied.\r\nYour user account may not use this port: serial ports "
         "belong to the group \"uucp\". Add the account to it with\r\n"
         "    sudo usermod -aG uucp alice\r\n"
         "then log out and log in again."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SerialOpenError::Describe(c.failure), QString::fromLatin1(c.text)) << c.text;
}

TEST(SerialOpenError, AMissingNodeIsNoMatterOfAccess)
{
    // Probe trims the blanks around the reason. A node that does not exist gives AccessDenied
    // false.
    const TSerialOpenFailure failure = SerialOpenError::Probe(QStringLiteral("/nonexistent/ttySVOX"),
                                                              QStringLiteral(" No such file or directory "));
    EXPECT_EQ(failure.Port, "/nonexistent/ttySVOX");
    EXPECT_EQ(failure.Reason, "No such file or directory");
    EXPECT_FALSE(failure.AccessDenied);
}

// Only an account other than root meets a node it may not open.
TEST(SerialOpenError, ANodeWithoutAccessNamesTheRemedy)
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open any node";
    QTemporaryDir dir;
    QFile node(dir.filePath(QStringLiteral("ttyLocked")));
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    node.close();
    // With every permission bit cleared the account cannot open the file. Probe must then report
    // AccessDenied and fill in Group and User.
    ASSERT_TRUE(node.setPermissions(QFileDevice::Permissions()));
    const TSerialOpenFailure failure =
        SerialOpenError::Probe(node.fileName(), QStringLiteral("Permission denied"));
    EXPECT_TRUE(failure.AccessDenied);
    EXPECT_FALSE(failure.Group.isEmpty());
    EXPECT_FALSE(failure.User.isEmpty());
    // The remedy carries the probed group and user in this exact command form.
    EXPECT_TRUE(SerialOpenError::Describe(failure).contains(
        QStringLiteral("sudo usermod -aG %1 %2").arg(failure.Group, failure.User)));
#else
    // Without Unix device nodes there is nothing to lock, so the test is skipped.
    GTEST_SKIP() << "no device nodes";
#endif
}
