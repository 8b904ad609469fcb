/*
 * Loads cursor files through CCursorLoader and checks the picture, size and hot spot of what comes
 * back, or that nothing comes back. Real files from the test data folder are skipped when absent,
 * while the program's own eraser cursor must be there. Much of the refused input is made at run
 * time: a table entry replaces or damages the eraser's bytes, and the result goes into a temporary
 * folder. Tests of relative paths change the process-wide current directory for one scope.
 */
#include "CCursorLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <functional>

namespace {

const QString kSourceDir = QStringLiteral(TESSARY_SOURCE_DIR);
const QString kCursorDir = QStringLiteral(TESSARY_TESTDATA_DIR "/cursors");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Works in another current directory for the length of a scope.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& path) : m_previous(QDir::currentPath()) {
        m_entered = QDir::setCurrent(path);
    }
    // Runs on the early return of a failed ASSERT too, so later tests in the process don't inherit
    // the directory.
    ~CurrentDirectory() { QDir::setCurrent(m_previous); }
    bool Entered() const { return m_entered; }

private:
    QString m_previous;
    bool m_entered = false;
};

QImage CursorImage(const QCursor& cursor) {
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The rectangle of the pixels that are not fully transparent.
QRect OpaqueBounds(const QImage& image) {
    // A null rectangle adds nothing to a union, so the first visible pixel sets the bounds and a
    // fully transparent image returns a null one. Pixels at (2, 3) and (5, 4) give columns 2 to 5
    // and rows 3 to 4: width 4, height 2.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

struct RealCursor {
    const char* file;
    QSize size;
    QPoint hotSpot;
};

class CCursorLoaderRealFile : public testing::TestWithParam<RealCursor> {};

TEST_P(CCursorLoaderRealFile, LoadsWithItsHotSpot) {
    const QString path = kCursorDir + "/" + GetParam().file;
    if (!QFile::exists(path)) GTEST_SKIP() << "test data not found: " << path.toStdString();
    const auto cursor = CCursorLoader::LoadCursorFromFile(path);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->pixmap().size(), GetParam().size);
    EXPECT_EQ(cursor->hotSpot(), GetParam().hotSpot);
}

// Qt's reader decodes every one of them, the two questionable mask files included.
INSTANTIATE_TEST_SUITE_P(Testdata, CCursorLoaderRealFile,
                         testing::Values(RealCursor{"24bipp-6x6.cur", {6, 6}, {4, 1}},
                                         RealCursor{"24bipp-256x256.cur", {256, 256}, {254, 254}},
                                         RealCursor{"sample.cur", {23, 42}, {1, 24}},
                                         RealCursor{"deerstalker.cur", {32, 32}, {0, 0}},
                                         RealCursor{"mask_1.cur", {1, 4}, {0, 0}},
                                         RealCursor{"mask_L.cur", {1, 4}, {0, 0}}));

TEST(CCursorLoader, KeepsThePictureOfARealCursor) {
    const QString path = kCursorDir + "/24bipp-6x6.cur";
    if (!QFile::exists(path)) GTEST_SKIP() << "test data not found: " << path.toStdString();
    const auto cursor = CCursorLoader::LoadCursorFromFile(path);
    ASSERT_TRUE(cursor.has_value());
    // A dot stands for full transparency and an X for opaque black; the loop accepts nothing in
    // between. 0xff000000 counts as black, while 0x80000000 fails for its half alpha.
    const char* expected[] = {"......", ".XXXX.", "...XX.", "..X.X.", ".X..X.", "......"};
    const QImage image = CursorImage(*cursor);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const bool black = qAlpha(pixel) == 255 && (pixel & RGB_MASK) == 0;
            EXPECT_EQ(black, expected[y][x] == 'X') << x << "," << y;
            if (!black) {
                EXPECT_EQ(qAlpha(pixel), 0) << x << "," << y;
            }
        }
    }
}

TEST(CCursorLoader, RefusesTheRealFileWithoutEntries) {
    const QString path = kCursorDir + "/no_cursors.cur";
    if (!QFile::exists(path)) GTEST_SKIP() << "test data not found: " << path.toStdString();
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile(path).has_value());
}

// The eraser's rubbing corner, the hot spot, is the lowest pixel of its left edge; the rest of
// the 32 x 32 square around the eraser is transparent.
TEST(CCursorLoader, LoadsOurEraserFromTheCurrentDirectory) {
    CurrentDirectory inSource(kSourceDir);
    ASSERT_TRUE(inSource.Entered());
    const auto cursor = CCursorLoader::LoadCursorFromFile("res/eraser.cur");
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(1, 30));
    const QImage image = CursorImage(*cursor);
    ASSERT_EQ(image.size(), QSize(32, 32));
    const QRect bounds = OpaqueBounds(image);
    // Both must be (1, 30), so nothing visible may lie in column 0 or in row 31 of the square.
    EXPECT_EQ(bounds.bottomLeft(), cursor->hotSpot());
    EXPECT_GE(bounds.width(), 20);
    EXPECT_GE(bounds.height(), 15);
    EXPECT_EQ(qAlpha(image.pixel(cursor->hotSpot())), 255);
    EXPECT_EQ(qAlpha(image.pixel(bounds.right(), bounds.bottom())), 0);
}

TEST(CCursorLoader, DoesNotLookBesideTheExecutable) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Declared after the temporary folder and so destroyed before it: the process has left the
    // folder by the time it is removed.
    CurrentDirectory inEmpty(empty.path());
    ASSERT_TRUE(inEmpty.Entered());
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile("res/eraser.cur").has_value());
}

struct BadFile {
    // Becomes part of the test's name, where GoogleTest takes letters, digits and underscores and
    // wants no duplicates.
    const char* what;
    // A function rather than ready bytes, so files are read when a case runs and not while the
    // table is being built.
    std::function<QByteArray(const QByteArray& eraser)> bytes;
};

class CCursorLoaderBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(CCursorLoaderBadFile, GivesNoCursor) {
    const QByteArray eraser = ReadAll(kSourceDir + "/res/eraser.cur");
    ASSERT_FALSE(eraser.isEmpty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("bad.cur");
    ASSERT_TRUE(WriteAll(path, GetParam().bytes(eraser)));
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile(path).has_value());
}

// A .cur file opens with a 6-byte header and a 16-byte entry per image, so with one image the
// directory is the first 22 bytes. ImageZeroed keeps those and blanks the rest at the same length,
// so the file isn't merely too short.
INSTANTIATE_TEST_SUITE_P(
    Table, CCursorLoaderBadFile,
    testing::Values(
        BadFile{"Empty", [](const QByteArray&) { return QByteArray(); }},
        BadFile{"Text", [](const QByteArray&) { return QByteArray("not a cursor at all\n"); }},
        BadFile{"AnIcon",
                [](const QByteArray&) { return ReadAll(kSourceDir + "/res/mainframe.ico"); }},
        BadFile{"ABitmap",
                [](const QByteArray&) { return ReadAll(kSourceDir + "/res/toolbar.bmp"); }},
        BadFile{"CutInsideTheImage", [](const QByteArray& e) { return e.left(e.size() / 2); }},
        // A sound directory in front of image bytes that are all zero.
        BadFile{"ImageZeroed",
                [](const QByteArray& e) { return e.left(22) + QByteArray(e.size() - 22, '\0'); }},
        // The directory claims a wider image than the bitmap holds; the hot spot is off it.
        BadFile{"EntryWiderThanImage",
                [](const QByteArray& e) {
                    QByteArray b = e;
                    // Byte 6 is the first entry's width and byte 10 the low byte of its hot spot's
                    // column. Column 40 fits the claimed width of 64 but not the real 32 pixels,
                    // so a check against the directory alone would pass it.
                    b[6] = 64;
                    b[10] = 40;
                    return b;
                }}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.what; });

TEST(CCursorLoader, RefusesWhatIsNoFileOfReasonableSize) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile(folder.filePath("missing.cur")).has_value());
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile(folder.path()).has_value());

    // Opening a pipe for reading would wait for a writer that never comes.
    const QString fifo = folder.filePath("pipe.cur");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile(fifo).has_value());

    // A valid cursor padded beyond the size limit is refused without being read.
    const QString big = folder.filePath("big.cur");
    ASSERT_TRUE(WriteAll(big, ReadAll(kSourceDir + "/res/eraser.cur")));
    // One byte over the limit, with the sound cursor still in front, so its content gives no other
    // reason to refuse it.
    ASSERT_TRUE(QFile::resize(big, CCursorLoader::kMaxFileSize + 1));
    EXPECT_FALSE(CCursorLoader::LoadCursorFromFile(big).has_value());
}

}  // namespace
