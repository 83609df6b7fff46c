#include "quiz/facesguardadas.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

namespace marapa::quiz {

namespace {

struct ChaveFace
{
    Face face;
    QSizeF tamanho;
    QRgb cor;
    QRgb fundo;
    QPointF fracao;         ///< where the box starts within its pixel
    QImage::Format formato; ///< of the pixels drawn on: blending differs between formats

    bool operator==(const ChaveFace &o) const
    {
        return face == o.face && tamanho == o.tamanho && cor == o.cor && fundo == o.fundo &&
               fracao == o.fracao && formato == o.formato;
    }
};

size_t qHash(const ChaveFace &c, size_t semente = 0)
{
    return qHashMulti(semente, static_cast<int>(c.face), c.tamanho.width(), c.tamanho.height(),
                      c.cor, c.fundo, c.fracao.x(), c.fracao.y(), static_cast<int>(c.formato));
}

struct FaceGuardada
{
    QImage imagem;
    QPoint deslocamento; ///< from the box's whole-pixel corner to the image's
};

/// Room for every face a chat shows at once in a few sizes and colours.
constexpr int kMaxGuardadas = 256;

/// The image the painter really draws on (a widget's backing store) when it is made of plain
/// 32-bit pixels and the painter maps logical pixels one to one onto whole device pixels at
/// `onde` (set to the device offset); null otherwise.
const QImage *destinoDireto(const QPainter &p, QPoint &onde)
{
    const QPaintDevice *destino = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!destino || destino->devType() != QInternal::Image)
        return nullptr;
    const auto *imagem = static_cast<const QImage *>(destino);
    const QTransform t = p.deviceTransform();
    const bool umPraUm = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                         t.dy() == std::floor(t.dy()) && imagem->devicePixelRatio() == 1.0;
    const bool formatoSimples = imagem->format() == QImage::Format_RGB32 ||
                                imagem->format() == QImage::Format_ARGB32_Premultiplied;
    if (!umPraUm || !formatoSimples || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    onde = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return imagem;
}

/// Every pixel the copy sets (every pixel the face touches) is still the background on the
/// destination: drawing over anything else blends with it, which a copy cannot give.
bool sobreFundo(const QImage &destino, QPoint onde, const QImage &copia, QRgb fundo)
{
    const QRect dentro = QRect(onde, copia.size()) & destino.rect();
    for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
        const auto *alvo = reinterpret_cast<const QRgb *>(destino.constScanLine(y));
        const auto *origem = reinterpret_cast<const QRgb *>(copia.constScanLine(y - onde.y()));
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            if (origem[x - onde.x()] != 0 && (alvo[x] | 0xff000000u) != fundo)
                return false;
        }
    }
    return true;
}

QImage desenharSobre(const ChaveFace &chave, int margem, const QColor &fundo)
{
    QImage imagem(QSize(qCeil(chave.fracao.x() + chave.tamanho.width()) + 2 * margem,
                        qCeil(chave.fracao.y() + chave.tamanho.height()) + 2 * margem),
                  chave.formato);
    imagem.fill(fundo);
    QPainter p(&imagem);
    DesenhoZt::desenharFace(p, QRectF(chave.fracao + QPointF(margem, margem), chave.tamanho),
                            chave.face, QColor::fromRgba(chave.cor));
    p.end();
    return imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

FaceGuardada guardar(const ChaveFace &chave)
{
    // Drawn on pixels of the same format as where it goes. A pixel the face touches at all
    // changes over white or over black (or both); the copy keeps those pixels as drawn over
    // the background, and leaves the others out.
    const int margem = DesenhoZt::alcanceFace(chave.tamanho);
    QImage copia = desenharSobre(chave, margem, QColor::fromRgba(chave.fundo));
    const QImage sobreBranco = desenharSobre(chave, margem, Qt::white);
    const QImage sobrePreto = desenharSobre(chave, margem, Qt::black);
    for (int y = 0; y < copia.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(copia.scanLine(y));
        const auto *branco = reinterpret_cast<const QRgb *>(sobreBranco.constScanLine(y));
        const auto *preto = reinterpret_cast<const QRgb *>(sobrePreto.constScanLine(y));
        for (int x = 0; x < copia.width(); ++x) {
            if (branco[x] == 0xffffffffu && preto[x] == 0xff000000u)
                linha[x] = 0;
        }
    }
    return {copia, QPoint(-margem, -margem)};
}

} // namespace

void desenharFaceGuardada(QPainter &p, const QRectF &caixa, Face face, const QColor &cor,
                          const QColor &fundo)
{
    if (face == Face::Nenhuma)
        return;
    QPoint deslocamento;
    const QImage *destino =
        fundo.isValid() && fundo.alpha() == 255 ? destinoDireto(p, deslocamento) : nullptr;
    if (!destino) {
        DesenhoZt::desenharFace(p, caixa, face, cor);
        return;
    }
    static QHash<ChaveFace, FaceGuardada> guardadas;
    const QPointF canto(std::floor(caixa.x()), std::floor(caixa.y()));
    const ChaveFace chave{
        face, caixa.size(), cor.rgba(), fundo.rgba(), caixa.topLeft() - canto, destino->format()};
    auto achada = guardadas.constFind(chave);
    if (achada == guardadas.constEnd()) {
        if (guardadas.size() >= kMaxGuardadas)
            guardadas.clear();
        achada = guardadas.insert(chave, guardar(chave));
    }
    const QPoint onde = canto.toPoint() + achada->deslocamento;
    if (!sobreFundo(*destino, onde + deslocamento, achada->imagem, fundo.rgba())) {
        DesenhoZt::desenharFace(p, caixa, face, cor);
        return;
    }
    p.drawImage(onde, achada->imagem);
}

} // namespace marapa::quiz
