// The tileset loader against the BMP Suite: good files load with the right pixels, bad ones
// are refused, questionable ones do either but never crash.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdlib>
#include <map>

#include "CBitmap.h"
#include "LateWriterPipe.h"

#include <unistd.h>

namespace {

QString SuiteDir() { return QStringLiteral(TESSARY_TESTDATA_DIR "/bmpsuite"); }

#define SKIP_WITHOUT_SUITE()                                                              \
    if (!QDir(SuiteDir()).exists()) {                                                     \
        GTEST_SKIP() << "the BMP Suite is not at " << SuiteDir().toStdString()            \
                     << " (set TESSARY_TESTDATA_DIR to the folder that holds bmpsuite/)"; \
    }

QStringList BmpFiles(const QString& folder) {
    return QDir(SuiteDir() + "/" + folder).entryList({QStringLiteral("*.bmp")}, QDir::Files);
}

// The suite's own page names, for each good file, the renderings it accepts.
std::map<QString, QStringList> ReferenceImages() {
    QFile page(SuiteDir() + "/html/bmpsuite.html");
    std::map<QString, QStringList> refs;
    if (!page.open(QIODevice::ReadOnly)) return refs;
    const QString html = QString::fromLatin1(page.readAll());
    static const QRegularExpression name(QStringLiteral("<td>g/([\\w-]+\\.bmp)</td>"));
    static const QRegularExpression image(QStringLiteral("<img src=\"([\\w-]+\\.png)\">"));
    for (const QString& row : html.split(QStringLiteral("<tr>"))) {
        const auto match = name.match(row);
        if (!match.hasMatch()) continue;
        auto images = image.globalMatch(row);
        while (images.hasNext()) refs[match.captured(1)] << images.next().captured(1);
    }
    return refs;
}

// The largest difference of one colour channel between the two images of the same size.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

TEST(BmpSuite, EveryGoodFileLoadsAtItsSizeWithTheReferencePixels) {
    SKIP_WITHOUT_SUITE();
    const auto refs = ReferenceImages();
    const QStringList files = BmpFiles(QStringLiteral("g"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromFile(SuiteDir() + "/g/" + file));
        const auto ref = refs.find(file);
        ASSERT_NE(ref, refs.end()) << "no reference rendering named";
        // Of the renderings the suite accepts, the one at the file's own size.
        QImage reference;
        for (const QString& png : ref->second) {
            QImage candidate(SuiteDir() + "/html/" + png);
            if (candidate.size() == QSize(bitmap.Width(), bitmap.Height())) reference = candidate;
        }
        ASSERT_FALSE(reference.isNull())
            << "no reference of size " << bitmap.Width() << "x" << bitmap.Height();
        // Five-bit channels widen to eight bits by a shift, so 31 may read as 248, not 255.
        EXPECT_LE(LargestChannelDifference(bitmap.Image(),
                                           reference.convertToFormat(QImage::Format_RGB32)),
                  8);
    }
}

TEST(BmpSuite, EveryBadFileIsRefusedAndLeavesTheImageThatWasThere) {
    SKIP_WITHOUT_SUITE();
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(SuiteDir() + "/g/pal8.bmp"));
    const QImage before = bitmap.Image();
    const QStringList files = BmpFiles(QStringLiteral("b"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        EXPECT_FALSE(bitmap.LoadFromFile(SuiteDir() + "/b/" + file)) << file.toStdString();
        EXPECT_EQ(bitmap.Image(), before) << file.toStdString();
    }
}

TEST(BmpSuite, QuestionableFilesLoadOrAreRefusedButNeverCrash) {
    SKIP_WITHOUT_SUITE();
    const QStringList files = BmpFiles(QStringLiteral("q"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        CBitmap bitmap;
        if (bitmap.LoadFromFile(SuiteDir() + "/q/" + file)) {
            EXPECT_GT(bitmap.Width(), 0) << file.toStdString();
            EXPECT_GT(bitmap.Height(), 0) << file.toStdString();
        } else {
            EXPECT_FALSE(bitmap.IsLoaded()) << file.toStdString();
        }
    }
}

TEST(BmpLoad, MissingEmptyAndNonBmpFilesAreRefused) {
    const QString missing = QDir::temp()
                                .filePath(QStringLiteral("no-such-tileset-%1.bmp"))
                                .arg(QCoreApplication::applicationPid());
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(missing));
    QFile empty(missing);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(bitmap.LoadFromFile(missing));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("neither a BMP nor any other image");
    empty.close();
    EXPECT_FALSE(bitmap.LoadFromFile(missing));
    QFile::remove(missing);
    EXPECT_FALSE(bitmap.IsLoaded());
}

// A pipe or a device picked in the file dialog: refused at once, never waited on or read.
TEST(BmpLoad, AnythingButARegularFileIsRefusedWithoutWaiting) {
    QTemporaryDir folder;
    bool loaded = true;
    {
        LateWriterPipe pipe(folder.filePath(QStringLiteral("pipe.bmp")).toStdString());
        ASSERT_TRUE(pipe.Made());
        CBitmap bitmap;
        loaded = bitmap.LoadFromFile(QString::fromStdString(pipe.Path()));
    }
    EXPECT_FALSE(loaded);
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(bitmap.LoadFromFile(folder.path()));
}

QByteArray SmallBmp() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A 32-bit bit-field header over 5700 x 5700 pixels with only 64 bytes of pixel data.
QByteArray CutShortBitFields() {
    QByteArray b(14 + 40 + 12 + 64, '\0');
    auto put = [&b](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put(2, quint32(b.size()));
    put(10, 66);
    put(14, 40);
    put(18, 5700);
    put(22, 5700);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(32), b.data() + 28);
    put(30, 3);
    put(54, 0xff0000);
    put(58, 0xff00);
    put(62, 0xff);
    return b;
}

// A file of the given size that takes no room on disk; false where the file system refuses.
bool MakeSparse(const QString& path, const QByteArray& head, off_t size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size()) return false;
    file.close();
    return ::truncate(QFile::encodeName(path).constData(), size) == 0;
}

QString WriteBytes(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

using Result = CBitmap::LoadResult;

// Only what the header accounts for is read: a huge or sparse file is refused from its size,
// before any allocation, and the image shown stays.
TEST(BmpLoad, FilesLargerThanTheirImageOrTheLimitAreRefusedUnread) {
    QTemporaryDir folder;
    const QString sparse = folder.filePath(QStringLiteral("huge.bmp"));
    if (!MakeSparse(sparse, SmallBmp(), off_t(15) << 40)) {
        GTEST_SKIP() << "this file system makes no 15 TB sparse file";
    }
    CBitmap bitmap;
    ASSERT_EQ(bitmap.Load(WriteBytes(folder, QStringLiteral("good.bmp"), SmallBmp())),
              Result::Loaded);
    const QImage before = bitmap.Image();
    EXPECT_EQ(bitmap.Load(sparse), Result::TooLarge);

    // Just above the limit, and a good image trailed by more than a megabyte.
    const QString overLimit = folder.filePath(QStringLiteral("over.bmp"));
    ASSERT_TRUE(MakeSparse(overLimit, SmallBmp(), off_t(CBitmap::kMaxFileBytes) + 1));
    EXPECT_EQ(bitmap.Load(overLimit), Result::TooLarge);
    const QString trailed = folder.filePath(QStringLiteral("trailed.bmp"));
    const qint64 need = qint64(14 + 40 + 16 + 256 * 4);  // the head room kept for any palette
    ASSERT_TRUE(MakeSparse(trailed, SmallBmp(), off_t(need + CBitmap::kMaxTrailingBytes + 1)));
    EXPECT_EQ(bitmap.Load(trailed), Result::TooLarge);
    EXPECT_EQ(bitmap.Image(), before);

    // A few trailing bytes are a writer's business and load.
    ASSERT_TRUE(MakeSparse(trailed, SmallBmp(), off_t(need + 4096)));
    EXPECT_EQ(bitmap.Load(trailed), Result::Loaded);

    // 9000 x 9000 pixels is more than the decoder makes: refused by its header alone.
    QByteArray wide = SmallBmp();
    qToLittleEndian(quint32(9000), wide.data() + 18);
    qToLittleEndian(quint32(9000), wide.data() + 22);
    const QString wideFile = folder.filePath(QStringLiteral("wide.bmp"));
    ASSERT_TRUE(MakeSparse(wideFile, wide, off_t(54) + off_t(9000) * 9000 * 4));
    EXPECT_EQ(bitmap.Load(wideFile), Result::TooLarge);
    EXPECT_EQ(bitmap.Image(), before);
}

TEST(BmpLoad, BitFieldPixelsCutShortAreRefused) {
    QTemporaryDir folder;
    CBitmap bitmap;
    EXPECT_EQ(bitmap.Load(WriteBytes(folder, QStringLiteral("cut.bmp"), CutShortBitFields())),
              Result::Refused);
    EXPECT_EQ(bitmap.LoadFromBytes(CutShortBitFields()), Result::Refused);
    EXPECT_FALSE(bitmap.IsLoaded());
}

TEST(BmpLoad, FromBytesFollowsTheSameRules) {
    CBitmap bitmap;
    EXPECT_EQ(bitmap.LoadFromBytes(SmallBmp()), Result::Loaded);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Image().pixel(3, 0), qRgb(10, 200, 30));
    EXPECT_EQ(bitmap.LoadFromBytes(SmallBmp() + QByteArray(2 << 20, '\0')), Result::TooLarge);
    EXPECT_EQ(bitmap.LoadFromBytes(QByteArray("not a picture")), Result::Refused);
    EXPECT_EQ(bitmap.Width(), 4);
}

// The other formats go through their decoders under the same limits.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

uint32_t PngCrc(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims width x height pixels, its checksum made to match.
QByteArray PngClaiming(quint32 width, quint32 height) {
    QByteArray png = Encoded(QImage(4, 4, QImage::Format_RGB32), "PNG");
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(PngCrc(png.mid(12, 17)), png.data() + 29);
    return png;
}

TEST(ImageLoad, OtherFormatsFollowTheSizeLimitsBeforeDecoding) {
    CBitmap bitmap;
    ASSERT_EQ(bitmap.LoadFromBytes(SmallBmp()), Result::Loaded);
    const QImage before = bitmap.Image();
    // 20000 x 20000 pixels is more than the decoder makes: refused from the header alone.
    EXPECT_EQ(bitmap.LoadFromBytes(PngClaiming(20000, 20000)), Result::TooLarge);
    EXPECT_EQ(bitmap.LoadFromBytes(PngClaiming(4, 4)), Result::Loaded);
    EXPECT_EQ(bitmap.Width(), 4);

    QTemporaryDir folder;
    const QString overLimit = folder.filePath(QStringLiteral("over.png"));
    ASSERT_TRUE(MakeSparse(overLimit, PngClaiming(4, 4), off_t(CBitmap::kMaxFileBytes) + 1));
    ASSERT_EQ(bitmap.LoadFromBytes(SmallBmp()), Result::Loaded);
    EXPECT_EQ(bitmap.Load(overLimit), Result::TooLarge);
    EXPECT_EQ(bitmap.Image(), before);
}

TEST(ImageLoad, OtherFormatsAreToldByContentAndRefusedWhenBroken) {
    QImage alpha(4, 2, QImage::Format_ARGB32);
    alpha.fill(qRgba(200, 100, 0, 255));
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QByteArray png = Encoded(alpha, "PNG");
    const QByteArray jpeg = Encoded(QImage(64, 64, QImage::Format_RGB32), "JPG");
    struct Case {
        QByteArray bytes;
        Result expected;
    };
    const std::vector<Case> cases = {
        {png, Result::Loaded},
        {png.left(png.size() - 30), Result::Damaged},
        {png.left(8) + QByteArray(100, '\x7f'), Result::Damaged},
        {jpeg, Result::Loaded},
        {jpeg.left(jpeg.size() - 3), Result::Truncated},
        {QByteArray("GIF89a"), Result::Truncated},
        {QByteArray("P6 not really"), Result::Damaged},
        {QByteArray(), Result::Refused},
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        EXPECT_EQ(bitmap.LoadFromBytes(c.bytes), c.expected) << c.bytes.left(12).toHex().data();
        EXPECT_EQ(bitmap.IsLoaded(), c.expected == Result::Loaded);
    }
    CBitmap bitmap;
    ASSERT_EQ(bitmap.LoadFromBytes(png), Result::Loaded);
    EXPECT_TRUE(bitmap.HasTransparency());
    EXPECT_EQ(qAlpha(bitmap.Image().pixel(0, 0)), 0);
    EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgb(200, 100, 0));
}

// A 32-bit BMP with an alpha channel draws as before: opaque.
TEST(ImageLoad, BmpFilesStayOpaque) {
    QImage alpha(4, 4, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 20, 30, 0));
    CBitmap bitmap;
    ASSERT_EQ(bitmap.LoadFromBytes(Encoded(alpha, "BMP")), Result::Loaded);
    EXPECT_FALSE(bitmap.HasTransparency());
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
}

}  // namespace
