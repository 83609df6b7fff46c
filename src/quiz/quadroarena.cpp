/*
 * Builds a fixed frame of coloured strips and labels: a title strip, a panel for prize and heat,
 * and five position rows created hidden. anunciar sets the heat texts, shows the frame and enables
 * the close timer. posicionar fills and shows one row, and somarPonto adds one to a shown score.
 * fechar hides the frame but clears the rows only after encerrar has set Tag to "f", so the
 * standings survive from one heat to the next.
 */
#include "quiz/quadroarena.h"

#include "core/protocolo/numeros.h"
#include "platform/temporizador.h"

#include <QLabel>

namespace marapa::quiz {

namespace {
const QColor kTitulo(66, 87, 159);
const QColor kPainel(164, 175, 217);
constexpr int kLargura = 189;
} // namespace

QuadroArena::QuadroArena(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frm_Arena"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(116, 134, 197));
    setPalette(fundo);
    // The position panel ends at 86 + 81 = 167, two pixels above the frame's bottom.
    resize(kLargura, 169);

    QFont negrito = font();
    negrito.setBold(true);
    faixa(kTitulo, QRect(0, 0, kLargura, 20));
    rotulo(QStringLiteral("Arena"), Qt::white, QRect(6, 0, 120, 20))->setFont(negrito);
    faixa(kPainel, QRect(2, 22, kLargura - 4, 40));
    rotulo(QStringLiteral("Premiação"), Qt::black, QRect(8, 24, 90, 18));
    m_premiacao = rotulo(QStringLiteral("30 pontos"), kTitulo, QRect(90, 24, kLargura - 98, 18),
                         Qt::AlignRight | Qt::AlignVCenter);
    m_premiacao->setObjectName(QStringLiteral("lbl_Premiação"));
    rotulo(QStringLiteral("Última rodada:"), Qt::black, QRect(8, 42, 100, 18));
    m_rodada = rotulo(QStringLiteral("1ª em 15"), kTitulo, QRect(100, 42, kLargura - 108, 18),
                      Qt::AlignRight | Qt::AlignVCenter);
    m_rodada->setObjectName(QStringLiteral("lbl_Rodada"));
    faixa(kTitulo, QRect(0, 64, kLargura, 20));
    rotulo(QStringLiteral("Posições"), Qt::white, QRect(6, 64, 120, 20))->setFont(negrito);
    faixa(kPainel, QRect(2, 86, kLargura - 4, 81));
    for (int i = 0; i < kPosicoes; ++i) {
        // Rows are 15 pixels apart from y 88: the fifth spans 148 to 163, inside the panel.
        const int y = 88 + i * 15;
        const auto k = static_cast<size_t>(i);
        m_posicao[k] = rotulo(QString::number(i + 1) + QStringLiteral("º"), Qt::black,
                              QRect(4, y, 22, 15), Qt::AlignRight | Qt::AlignVCenter);
        // All five rows share each object name; the indexed accessors tell them apart.
        m_posicao[k]->setObjectName(QStringLiteral("l_PPosição"));
        m_jogador[k] = rotulo(QString(), Qt::black, QRect(30, y, 110, 15));
        m_jogador[k]->setObjectName(QStringLiteral("l_PJogador"));
        m_pontos[k] = rotulo(QString(), kTitulo, QRect(140, y, kLargura - 148, 15),
                             Qt::AlignRight | Qt::AlignVCenter);
        m_pontos[k]->setObjectName(QStringLiteral("l_PPontos"));
        // Rows stay hidden until posicionar fills them.
        for (QLabel *l : {m_posicao[k], m_jogador[k], m_pontos[k]})
            l->hide();
    }
    m_tmrFechar = new plataforma::Temporizador(15000, this);
    m_tmrFechar->setObjectName(QStringLiteral("tmr_Fechar_QArena"));
    connect(m_tmrFechar, &plataforma::Temporizador::Timer, this, &QuadroArena::fechar);
    hide();
}

QWidget *QuadroArena::faixa(const QColor &cor, const QRect &onde)
{
    auto *w = new QWidget(this);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setGeometry(onde);
    // Strips and labels let mouse events through, so a click anywhere reaches the frame's
    // mouseReleaseEvent and closes it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

QLabel *QuadroArena::rotulo(const QString &texto, const QColor &cor, const QRect &onde,
                            Qt::Alignment alinhamento)
{
    auto *l = new QLabel(texto, this);
    // Plain text, so nicknames and numbers are shown as given and never read as markup.
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    l->setGeometry(onde);
    l->setAlignment(alinhamento);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

void QuadroArena::anunciar(const QString &rodada, const QString &rodadas, const QString &premio)
{
    m_premiacao->setText(premio + QStringLiteral(" pontos"));
    // Replaces the constructor's sample texts: "3", "15" and "30" give "30 pontos" and "3ª de 15".
    m_rodada->setText(rodada + QStringLiteral("ª de ") + rodadas);
    show();
    raise();
    // The timer created with 15000 is wired to fechar, which hides the frame again.
    m_tmrFechar->setEnabled(true);
}

void QuadroArena::posicionar(const QString &posicao, const QString &apelido, const QString &pontos)
{
    const qint64 n = protocolo::Val(posicao);
    // A position outside 1–5 leaves every row as it was.
    if (n < 1 || n > kPosicoes)
        return;
    const auto k = static_cast<size_t>(n - 1);
    m_jogador[k]->setText(apelido);
    m_pontos[k]->setText(pontos);
    for (QLabel *l : {m_posicao[k], m_jogador[k], m_pontos[k]})
        l->show();
}

void QuadroArena::somarPonto(const QString &apelido)
{
    for (size_t k = 0; k < kPosicoes; ++k) {
        // Empty nicknames never match, so unfilled rows with empty text are not counted; only the
        // first match changes, its points text parsed with Val and rewritten, "7" becoming "8".
        if (m_jogador[k]->text() == apelido && !apelido.isEmpty()) {
            m_pontos[k]->setText(QString::number(protocolo::Val(m_pontos[k]->text()) + 1));
            return;
        }
    }
}

void QuadroArena::fechar()
{
    // The timer stops on either route, so a click before the timeout leaves nothing pending.
    m_tmrFechar->setEnabled(false);
    hide();
    // Without the end mark the rows stay filled for the next announcement.
    if (Tag != QLatin1String("f"))
        return;
    for (size_t k = 0; k < kPosicoes; ++k) {
        for (QLabel *l : {m_posicao[k], m_jogador[k], m_pontos[k]})
            l->hide();
    }
    // Clearing the mark lets the next arena keep its rows between heats again.
    Tag.clear();
}

void QuadroArena::mouseReleaseEvent(QMouseEvent *)
{
    fechar();
}

} // namespace marapa::quiz
