// A step of the build: writes the window icon's pixels into a C++ header, so that the program
// shows its icon without decoding an image while it starts.
//   embed_icons <header> <png> [<png> ...]
// Each square PNG becomes `kWindowIcon<size>`, one 0xAARRGGBB value per pixel, row by row (the
// pixels of QImage::Format_ARGB32, exactly as Qt's PNG reader gives them), and `kWindowIcons`
// lists them from the smallest up.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: embed_icons <header> <png> [<png> ...]\n", stderr);
        return 2;
    }
    std::vector<QImage> icons;
    QStringList sources;
    for (int index = 2; index < argc; ++index) {
        const QString path = QString::fromLocal8Bit(argv[index]);
        QImage icon(path, "png");
        if (icon.isNull() || icon.width() != icon.height()) {
            std::fprintf(stderr, "embed_icons: %s is no square PNG image\n", argv[index]);
            return 1;
        }
        icons.push_back(icon.convertToFormat(QImage::Format_ARGB32));
        sources.append(QFileInfo(path).fileName());
    }
    std::sort(icons.begin(), icons.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });

    QFile header(QString::fromLocal8Bit(argv[1]));
    if (!header.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "embed_icons: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&header);
    out << "#pragma once\n"
        << "// The window icon's pixels, written by embed_icons from " << sources.join(", ")
        << ".\n\n#include <cstdint>\n\nnamespace braess {\n\n";
    for (const QImage& icon : icons) {
        out << "inline constexpr std::uint32_t kWindowIcon" << icon.width() << "[] = {";
        for (int y = 0; y < icon.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
            for (int x = 0; x < icon.width(); ++x) {
                out << ((x % 6 == 0) ? "\n    " : " ") << "0x"
                    << QString::number(row[x], 16).rightJustified(8, u'0') << ",";
            }
        }
        out << "\n};\n\n";
    }
    out << "struct WindowIconPixels {\n    int size;  // pixels square\n"
        << "    const std::uint32_t* argb;  // size x size values, row by row\n};\n\n"
        << "inline constexpr WindowIconPixels kWindowIcons[] = {\n";
    for (const QImage& icon : icons) {
        out << "    {" << icon.width() << ", kWindowIcon" << icon.width() << "},\n";
    }
    out << "};\n\n}  // namespace braess\n";
    return out.status() == QTextStream::Ok && header.flush() ? 0 : 1;
}
