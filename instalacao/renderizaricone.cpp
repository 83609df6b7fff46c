// Build tool: renders an SVG icon into a square PNG of the given size.
//   renderizaricone <input.svg> <size> <output.png>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    bool ok = false;
    const int lado = args.value(2).toInt(&ok);
    // Exactly three arguments are needed, and the size must be an integer from 1 to 1024. Usage
    // errors exit with 2, and read or write failures exit with 1.
    if (args.size() != 4 || !ok || lado < 1 || lado > 1024) {
        std::fprintf(stderr, "usage: renderizaricone <input.svg> <size> <output.png>\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "renderizaricone: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // The transparent premultiplied image leaves every area the SVG does not cover transparent in
    // the PNG.
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor, QRectF(0, 0, lado, lado));
    // Painting is finished before the image is saved.
    pintor.end();
    if (!imagem.save(args.at(3), "PNG")) {
        std::fprintf(stderr, "renderizaricone: cannot write %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
