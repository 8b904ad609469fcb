// The tileset loader against the BMP Suite: good files load with the right pixels, bad ones
// are refused, questionable ones do either but never crash.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

#include "CBitmap.h"
#include "LateWriterPipe.h"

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
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(missing, "PNG"));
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

}  // namespace
