// Whole files as bytes: a bounded read and an atomic write.

#include "platform/atomicfile.h"
#include "platform/filebytes.h"

#include "common/testsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantrel;

TEST(FileBytes, ReadsWholeFilesUpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    // The length is given because the content starts with a zero byte, where a plain C string
    // would end. The bytes 0, 1, "zwei", CR and LF make 8, so a limit of 8 just fits.
    const QByteArray content("\0\x01zwei\r\n", 8);
    ASSERT_TRUE(WriteFileAtomically(path, content));

    QByteArray bytes;
    QString error;
    ASSERT_TRUE(ReadFileBytes(path, 8, bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes, content);

    EXPECT_FALSE(ReadFileBytes(path, 7, bytes, &error)) << "one byte over the limit";
    // bytes still held the 8 from the read before, so a failed read must empty it.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // Cleared so that the message checked below can only come from the missing file.
    error.clear();
    EXPECT_FALSE(ReadFileBytes(dir.filePath(QStringLiteral("missing.bin")), 100, bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ReadFileBytes(dir.path(), 100, bytes, &error)) << "a folder";
}

TEST(FileBytes, AnAtomicWriteReplacesTheFileOrLeavesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legende.leg"));
    ASSERT_TRUE(WriteFileAtomically(path, "alt"));
    ASSERT_TRUE(WriteFileAtomically(path, "neu"));
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(path, 100, bytes));
    EXPECT_EQ(bytes, QByteArray("neu"));
    // The target is the only file in the folder, so neither write left a temporary one behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("legende.leg")});

    QString error;
    // Missing folders are not created; the write fails with a message.
    EXPECT_FALSE(WriteFileAtomically(dir.filePath(QStringLiteral("no/such/folder/x.leg")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(ReadFileBytes(path, 100, bytes));
    EXPECT_EQ(bytes, QByteArray("neu"));
}

TEST(FileBytes, ASmallFileUnderAHugeLimitTakesOnlyItsOwnSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klein.bmp"));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray(250, 'x')));
    QByteArray bytes;
    // The limit is close to 2 GiB, so a buffer allocated to the limit would be huge for these 250
    // bytes.
    ASSERT_TRUE(ReadFileBytes(path, 2'147'483'632, bytes));
    EXPECT_EQ(bytes.size(), 250);
    EXPECT_LT(bytes.capacity(), 4096) << "the buffer is sized by the file, not by the limit";
}
