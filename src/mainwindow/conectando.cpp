/*
 * Shows a modal animated wait while a socket resolves or connects. aguardar starts a 100 ms timer
 * and runs the dialog's own event loop. Each tique paints the next of nine frames and accepts the
 * dialog once the socket is gone or has left the connecting states; a state change also triggers
 * this at once. A close or Escape by the user goes through reject, which asks for confirmation and
 * then calls the shutdown callback given to the constructor.
 */
#include "mainwindow/conectando.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace marapa::janelas {

namespace {
constexpr int kQuadros = 9;
constexpr int kTamanho = 48;

// Relies on the connecting states being numbered consecutively from Resolvendo to Conectando; any
// state outside that range counts as finished.
bool conectando(int estado)
{
    return estado >= plataforma::Soquete::Resolvendo && estado <= plataforma::Soquete::Conectando;
}
} // namespace

Conectando::Conectando(plataforma::Dialogos &dialogos, std::function<void()> encerrar,
                       QWidget *parent)
    : QDialog(parent), m_dialogos(dialogos), m_encerrar(std::move(encerrar))
{
    setObjectName(QStringLiteral("Conectando"));
    setWindowTitle(QStringLiteral("Marapa"));
    setModal(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 24, 16);
    layout->setSpacing(16);
    m_animacao = new QLabel(this);
    m_animacao->setObjectName(QStringLiteral("pic"));
    m_animacao->setFixedSize(kTamanho, kTamanho);
    m_animacao->setAccessibleName(QStringLiteral("Conectando"));
    auto *texto = new QLabel(QStringLiteral("Conectando-se ao servidor principal..."), this);
    texto->setTextFormat(Qt::PlainText);
    layout->addWidget(m_animacao);
    layout->addWidget(texto);
    m_tmr = new QTimer(this);
    m_tmr->setObjectName(QStringLiteral("tmr"));
    m_tmr->setInterval(100);
    // The timer's "Tag" property holds the number of the next frame to show (0..8).
    m_tmr->setProperty("Tag", 0);
    connect(m_tmr, &QTimer::timeout, this, &Conectando::tique);
    m_animacao->setPixmap(quadro(0, kTamanho));
}

QPixmap Conectando::quadro(int numero, int tamanho)
{
    const qreal dpr = 2.0;
    QPixmap pix(QSize(tamanho, tamanho) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(tamanho / 2.0, tamanho / 2.0);
    const qreal raio = tamanho * 0.36;
    const qreal bolinha = tamanho * 0.075;
    // Nine dots sit on a circle, dot i at angle 2πi/9 clockwise from the top. With numero 2, dot 2
    // has delay 0 (alpha 1, drawn 1.35 times larger) and dot 0 has delay 2 (alpha 0.68). Dot 3 has
    // delay 8, whose 1 − 1.28 is held at the 0.15 floor. At size 48 the ring radius is 17.28 and a
    // dot's radius 3.6.
    for (int i = 0; i < kQuadros; ++i) {
        // The dot of the current frame is the brightest; the ones behind it fade out.
        const int atraso = (numero - i + kQuadros) % kQuadros;
        const qreal angulo = 2 * M_PI * i / kQuadros - M_PI / 2;
        QColor cor(32, 112, 200);
        cor.setAlphaF(std::max(0.15, 1.0 - atraso * 0.16));
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        const QPointF ponto = centro + QPointF(std::cos(angulo), std::sin(angulo)) * raio;
        p.drawEllipse(ponto, bolinha * (atraso == 0 ? 1.35 : 1.0),
                      bolinha * (atraso == 0 ? 1.35 : 1.0));
    }
    return pix;
}

void Conectando::aguardar(plataforma::Soquete &soquete)
{
    // A socket already connected or closed returns at once without showing the window.
    if (!conectando(soquete.State()))
        return;
    m_soquete = &soquete;
    m_tmr->setProperty("Tag", 0);
    m_tmr->start();
    // Close as soon as the state changes, not only on the next frame.
    const auto ligacao = connect(&soquete, &plataforma::Soquete::estadoMudou, this, [this](int e) {
        if (!conectando(e))
            tique();
    });
    // Blocks in the dialog's event loop until tique accepts or the user confirms cancelling; the
    // connection is dropped afterwards so a later state change cannot reach this dialog.
    exec();
    disconnect(ligacao);
    m_tmr->stop();
}

void Conectando::tique()
{
    int numero = m_tmr->property("Tag").toInt();
    m_animacao->setPixmap(quadro(numero, kTamanho));
    numero = (numero + 1) % kQuadros;
    m_tmr->setProperty("Tag", numero);
    // A socket destroyed meanwhile leaves the QPointer null, which also closes the window.
    if (!m_soquete || !conectando(m_soquete->State())) {
        // The flag lets closeEvent pass a close that the program starts without asking the
        // question.
        m_fechandoPeloPrograma = true;
        accept();
        m_fechandoPeloPrograma = false;
    }
}

void Conectando::reject()
{
    // Escape or the close box: ask first.
    const int r = m_dialogos.Mensagem(
        QStringLiteral("Deseja mesmo cancelar a conexão?"),
        plataforma::Botoes::SimNao + plataforma::Botoes::IconePergunta, QStringLiteral("Marapa"));
    // Any answer other than Sim keeps the dialog and the wait going.
    if (r != plataforma::Resposta::Sim)
        return;
    QDialog::reject();
    if (m_encerrar)
        m_encerrar();
}

void Conectando::closeEvent(QCloseEvent *evento)
{
    if (m_fechandoPeloPrograma) {
        evento->accept();
        return;
    }
    // A close by the user is refused here and turned into the confirming reject.
    evento->ignore();
    reject();
}

} // namespace marapa::janelas
