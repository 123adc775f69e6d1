#include "window/refresh.h"

#include <QColor>
#include <QPainter>
#include <QStringList>
#include <cmath>
#include <iterator>

#include "model/equilibrium.h"
#include "picture/figure_layout.h"
#include "picture/gdi_canvas.h"
#include "picture/network_figure.h"
#include "picture/picture_font.h"
#include "picture/result_lines.h"
#include "window/input_reading.h"

namespace braess {

using namespace Qt::StringLiterals;

namespace {

// The window is laid out for 96 dots per inch and is not rescaled, so the picture is too.
constexpr int kPictureDotsPerInch = 96;

// A new white image with its logical resolution set, so that the font measures on it as on
// the screen the window is laid out for. At a ratio above 1 it has that many pixels per unit of
// `size`, and a painter on it draws in units of `size`.
QImage BlankImage(QSize size, qreal devicePixelRatio) {
    const QSize pixels =
        devicePixelRatio == 1.0
            ? size
            : QSize(static_cast<int>(std::lround(size.width() * devicePixelRatio)),
                    static_cast<int>(std::lround(size.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    const int dotsPerMeter = static_cast<int>(std::lround(kPictureDotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

NetworkParameters ReadNetworkParameters(const PictureInputs& inputs,
                                        const QString& decimalSeparator) {
    NetworkParameters parameters{};
    parameters.drivers = ReadDriverCount(inputs.driverText.toStdString());

    const std::string separator = decimalSeparator.toStdString();
    const auto read = [&](int index) {
        return ReadCoefficient(inputs.coefficientTexts[index].toStdString(), separator);
    };
    // The slopes (ed1, ed3, ed5, ed7, ed9) are read before the constants (ed2, ed4, ...), so
    // with a bad constant and a bad slope the slope's text is the one reported.
    parameters.ab.a = read(0);
    parameters.ac.a = read(2);
    parameters.bd.a = read(4);
    parameters.cd.a = read(6);
    parameters.bc.a = read(8);
    parameters.ab.b = read(1);
    parameters.ac.b = read(3);
    parameters.bd.b = read(5);
    parameters.cd.b = read(7);
    parameters.bc.b = read(9);
    return parameters;
}

PictureInputs DefaultPictureInputs() {
    PictureInputs inputs;
    inputs.coefficientTexts = {"12", "0", "1", "50", "1", "50", "10", "0", "1", "0"};
    inputs.driverText = QString::number(kDefaultDriverCount);
    inputs.roadBcUsable = false;
    return inputs;
}

RefreshedPicture RefreshPicture(const PictureInputs& inputs, QSize size,
                                const QString& decimalSeparator, Rgb letterColour,
                                qreal devicePixelRatio) {
    const NetworkParameters parameters = ReadNetworkParameters(inputs, decimalSeparator);
    const EquilibriumResult result = SolveEquilibrium(parameters);

    if (!(devicePixelRatio > 0.0)) {
        devicePixelRatio = 1.0;  // no density known: the plain picture
    }
    RefreshedPicture picture;
    picture.image = BlankImage(size, devicePixelRatio);
    {
        QPainter painter(&picture.image);
        painter.setFont(PictureFont(picture.image.logicalDpiY()));
        // One canvas for the figure and the result lines, in the picture's font.
        GdiCanvas canvas = CanvasOn(painter, QColor(0, 0, 0));

        // Laid out in the picture area's own units, whatever the pixels per unit.
        const FigureLayout layout = ComputeFigureLayout(size.width(), size.height());
        picture.texts = DrawNetworkFigure(canvas, layout, result, inputs.roadBcUsable,
                                          decimalSeparator, letterColour);
        std::vector<PlacedText> lines = DrawResultLines(canvas, layout, parameters, result,
                                                        inputs.roadBcUsable, decimalSeparator);
        picture.texts.insert(picture.texts.end(), std::make_move_iterator(lines.begin()),
                             std::make_move_iterator(lines.end()));
    }  // The painter ends here, also when drawing throws; the image then goes with it.
    return picture;
}

namespace {

// The result lines as written: the captions and route lines, in the order the picture holds them.
QStringList ResultLines(const RefreshedPicture& picture) {
    QStringList lines;
    for (const PlacedText& placed : picture.texts) {
        if (placed.role == TextRole::Caption || placed.role == TextRole::RouteLine) {
            lines.append(placed.text);
        }
    }
    return lines;
}

}  // namespace

QString ResultLinesText(const RefreshedPicture& picture) {
    return ResultLines(picture).join(u'\n');
}

QString PictureDescription(const RefreshedPicture& picture) {
    QStringList counts;
    for (const QLatin1StringView link : {"AB"_L1, "AC"_L1, "BD"_L1, "CD"_L1, "BC"_L1}) {
        for (const PlacedText& placed : picture.texts) {
            if (placed.link == link) {
                counts.append(QStringLiteral("auf %1 = %2").arg(link, placed.text));
            }
        }
    }
    QStringList lines = ResultLines(picture);
    if (!counts.isEmpty()) {
        lines << QStringLiteral("Autos je Straße") << counts;
    }
    return lines.join(u'\n');
}

}  // namespace braess
