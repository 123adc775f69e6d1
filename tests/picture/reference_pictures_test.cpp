// Whole pictures drawn by a refresh, compared pixel for pixel with the pictures kept in
// tests/picture/reference. Each is drawn three times in a row, so that a picture that came out
// differently the first time, the second time or later would show.

#include "tests/support/reference_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QString>

#include "tests/support/differing_pixels.h"

namespace braess::test {
namespace {

// The German locale the reference pictures were drawn in: the labels write the locale's
// decimal separator.
class GermanLocale {
  public:
    GermanLocale() : previous_(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale() { QLocale::setDefault(previous_); }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

  private:
    QLocale previous_;
};

TEST(ReferencePictures, EveryPictureIsDrawnAsKeptPixelForPixel) {
    const GermanLocale locale;
    ASSERT_EQ(QFontInfo(PictureFont(96)).family(), kReferenceFontFamily)
        << "the reference pictures were drawn in " << kReferenceFontFamily.toStdString();
    for (const ReferencePicture& picture : ReferencePictures()) {
        SCOPED_TRACE(picture.name);
        const QImage expected = ReferenceImage(picture);
        const PictureInputs inputs = ReferenceInputs(picture);
        for (const char* drawing : {"first drawing", "second drawing", "third drawing"}) {
            SCOPED_TRACE(drawing);
            const QImage drawn = RefreshPicture(inputs, picture.size, kReferenceDecimalSeparator,
                                                Rgb{0, 0, 0}, picture.devicePixelRatio)
                                     .image;
            const long long differing = DifferingPixels(drawn, expected);
            EXPECT_EQ(differing, 0) << "drawn " << drawn.width() << " x " << drawn.height()
                                    << ", kept " << expected.width() << " x " << expected.height();
            if (differing != 0) {
                const QString path = QDir::temp().filePath(
                    QStringLiteral("braess-%1-drawn.png").arg(QString::fromLatin1(picture.name)));
                drawn.save(path);
                ADD_FAILURE() << "the drawn picture is in " << path.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace braess::test
