/*
 * The chess room. On top of the shared board room it sets up the chess pieces, a LogicaXadrez
 * rules engine over the board's model, a captured-pieces panel and a four-button promotion chooser
 * laid over the board. Server moves arrive through Movimentar, which applies them, updates the
 * clocks and announces them. Local moves come back from the logic as lanceLocal and go out through
 * enviarLance. The logic's signals also drive the move list, the sounds, the chooser and the draw
 * notices. partidaPgn exports the game from the logic's history.
 */
#include "boardgames/canal02.h"

#include "boardgames/capturadas.h"
#include "boardgames/regras/casa.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/regras/pgn.h"
#include "boardgames/tabuleiro.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/protocolo/verificacao.h"
#include "mainwindow/anunciador.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QToolButton>

namespace marapa::boardgames {

namespace {

SalaTabuleiro::Tipo tipoXadrez()
{
    return {Mesa::Jogo::Xadrez,
            QStringLiteral("xadrez"),
            QStringLiteral("Xadrez"),
            QStringLiteral("x"),
            QStringLiteral("Xadrez"),
            QStringLiteral("8421504"),
            QStringLiteral("Aqui estão as partidas de xadrez propostas. Para jogar ou assistir a "
                           "uma partida já proposta, clique sobre a caixa da partida "
                           "correspondente."),
            QStringLiteral("Xadrez - Marapa")};
}

} // namespace

Canal02::Canal02(core::Cliente &cliente, QWidget *parent)
    : SalaTabuleiro(cliente, tipoXadrez(), parent)
{
    setObjectName(QStringLiteral("canal_02"));
    setWindowTitle(QStringLiteral("Xadrez"));
    // Pictures are added in pecasXadrez order, and mostrarEscolha picks the promotion pictures by
    // index in that order.
    for (const QString &figura : Tabuleiro::pecasXadrez())
        m_tabuleiro->AdicionarImagem(figura);
    // Names follow the pictures' order: six white pieces, then six black.
    m_tabuleiro->setNomesPecas({QStringLiteral("peão branco"), QStringLiteral("torre branca"),
                                QStringLiteral("cavalo branco"), QStringLiteral("bispo branco"),
                                QStringLiteral("dama branca"), QStringLiteral("rei branco"),
                                QStringLiteral("peão preto"), QStringLiteral("torre preta"),
                                QStringLiteral("cavalo preto"), QStringLiteral("bispo preto"),
                                QStringLiteral("dama preta"), QStringLiteral("rei preto")});
    m_logica = new regras::LogicaXadrez(m_tabuleiro->modelo(), this);
    // Destinations are offered only to a seated player whose turn it is. Each square appears once
    // even when several legal moves from this origin reach it.
    m_tabuleiro->setAlvosDe([this](int casa) {
        QVector<int> alvos;
        if (m_logica->observando() || m_logica->vez() != m_logica->jogador())
            return alvos;
        for (const regras::LanceXadrez &l : m_logica->posicao().lancesLegais())
            if (l.origem == casa && !alvos.contains(l.destino))
                alvos.append(l.destino);
        return alvos;
    });

    m_capturadas = new Capturadas(this);
    setPainelLateral(m_capturadas);

    // The promotion choice, over the middle of the board.
    m_escolha = new QWidget(areaTabuleiro());
    m_escolha->setObjectName(QStringLiteral("pic_escolha"));
    m_escolha->setAutoFillBackground(true);
    QPalette fundo = m_escolha->palette();
    fundo.setColor(QPalette::Window, QColor(255, 255, 192));
    m_escolha->setPalette(fundo);
    auto *linha = new QHBoxLayout(m_escolha);
    // The button index is the choice passed to EscolherPromocao: 0 knight, 1 bishop, 2 rook, 3
    // queen, matching the accessible names.
    for (int k = 0; k < 4; ++k) {
        m_imgEscolha[k] = new QToolButton(m_escolha);
        m_imgEscolha[k]->setObjectName(QStringLiteral("img_escolha(%1)").arg(k));
        m_imgEscolha[k]->setIconSize(QSize(40, 40));
        m_imgEscolha[k]->setAutoRaise(true);
        static const char *const nomes[4] = {"Cavalo", "Bispo", "Torre", "Dama"};
        m_imgEscolha[k]->setAccessibleName(QString::fromLatin1(nomes[k]));
        connect(m_imgEscolha[k], &QToolButton::clicked, this, [this, k] { escolherPromocao(k); });
        linha->addWidget(m_imgEscolha[k]);
    }
    m_escolha->adjustSize();
    m_escolha->hide();

    connect(m_logica, &regras::LogicaXadrez::lanceLocal, this, &Canal02::enviarLance);
    connect(m_logica, &regras::LogicaXadrez::listaAlterada, this, &Canal02::atualizarLista);
    connect(m_logica, &regras::LogicaXadrez::pecaCapturada, m_capturadas, &Capturadas::Capturado);
    connect(m_logica, &regras::LogicaXadrez::vezAlterada, this, [this] { vezMudou(); });
    connect(m_logica, &regras::LogicaXadrez::bipe, this, [this] { this->cliente().som().bipe(); });
    connect(m_logica, &regras::LogicaXadrez::xeque, this, [this] {
        // The check sound plays whatever the sound button says.
        this->cliente().som().tocar(
            this->cliente().pastas().naAplicacao(QStringLiteral("Sons/xcheque.wav")));
    });
    connect(m_logica, &regras::LogicaXadrez::promocaoPedida, this,
            [this](regras::Lado lado) { mostrarEscolha(regras::numero(lado)); });
    // The chooser hides as soon as the logic reports the promotion done.
    connect(m_logica, &regras::LogicaXadrez::promocaoConcluida, m_escolha, &QWidget::hide);
    connect(m_logica, &regras::LogicaXadrez::empateDetectado, this, [this](const QString &texto) {
        // Draw notices reach only a player in the game, not observers.
        if (relacao().jogando())
            caixa(texto, plataforma::Botoes::IconeInformacao, QStringLiteral("Marapa"));
    });
    IniciarTabuleiro();
}

int Canal02::vezAtual() const
{
    // Returns 0 while m_logica is still null, as it is during construction.
    return m_logica ? regras::numero(m_logica->vez()) : 0;
}

// Clears mate, the chooser and the captured pieces before the logic sets up the board, so nothing
// carries over from the last game.
void Canal02::posicaoInicial()
{
    m_mate = false;
    m_escolha->hide();
    m_capturadas->limpar();
    // Seat 1 plays the dark pieces and any other seat the light ones. A player who is not seated
    // only observes.
    m_logica->setJogador(Jogador() == 1 ? regras::Lado::Escuro : regras::Lado::Claro);
    m_logica->setObservando(!relacao().sentado());
    m_logica->IniciarTabuleiro();
}

QString Canal02::anuncioMesa(const QString &brancas, const QString &pretas, int bt, int pt, int ba,
                             int pa, int movimentos, bool rating) const
{
    // E.g. brancas "a" and pretas "b", bt = pt = 10, ba = pa = 5, 40 moves, rated, gives "a (T:10
    // A:5) X b (T:10 A:5) M:40 R: +".
    return brancas + QStringLiteral(" (T:") + QString::number(bt) + QStringLiteral(" A:") +
           QString::number(ba) + QStringLiteral(") X ") + pretas + QStringLiteral(" (T:") +
           QString::number(pt) + QStringLiteral(" A:") + QString::number(pa) +
           QStringLiteral(") M:") + QString::number(movimentos) + QStringLiteral(" R:") +
           (rating ? QStringLiteral(" +") : QStringLiteral("-"));
}

bool Canal02::Mate() const
{
    return m_mate;
}

void Canal02::setMate()
{
    m_mate = true;
    m_logica->setMate(true);
    // The server's mate notice adds a second "+" to the last move.
    if (QListWidgetItem *ultimo = movimentos()->item(movimentos()->count() - 1))
        ultimo->setText(ultimo->text() + QLatin1Char('+'));
}

void Canal02::Movimentar(int origem, int destino, int peca, qint64 brancasRestante,
                         qint64 pretasRestante)
{
    // The side is read before the move is applied, because applying it passes the turn. The
    // announcement then names the side that moved.
    const int lado = vezAtual();
    m_logica->Movimentar(origem, destino, peca);
    aoTempos(brancasRestante, pretasRestante);
    anunciarLance(lado, regras::Casa::indiceDeCodigo(destino));
}

void Canal02::MovimentarComRestante(int origem, int destino, int peca, qint64 restante)
{
    // The mover's time came with the move; the other side's stays as the clock has it.
    const int mover = vezAtual();
    // Each side's remaining time is its total minus the time used, with sides 1 and 2 in slots 0
    // and 1. Only the mover's slot is replaced by the received value. E.g. if white moves with 300
    // left, black keeps FTTotal(2) - FTempo(2).
    qint64 restantes[2] = {FTTotal(1) - FTempo(1), FTTotal(2) - FTempo(2)};
    restantes[mover] = restante;
    Movimentar(origem, destino, peca, restantes[0], restantes[1]);
}

void Canal02::enviarLance(int origem, int destino, int peca, int flag)
{
    // Only a player in the game sends moves; an observer's moves are never sent.
    if (!relacao().jogando())
        return;
    // Once mate is set, the flag sent is 2 from seat 0 and 3 from any other seat, replacing the
    // logic's flag.
    cliente().EnviarLinha(protocolo::LinhaLanceXadrez(relacao().tag(), tempoGasto(), origem,
                                                      destino, peca,
                                                      m_mate ? (Jogador() == 0 ? 2 : 3) : flag));
}

void Canal02::atualizarLista()
{
    const QStringList &linhas = m_logica->lista().linhas();
    // The list is rebuilt from the logic's lines each time, and the last move is selected.
    movimentos()->clear();
    movimentos()->addItems(linhas);
    movimentos()->setCurrentRow(movimentos()->count() - 1);
}

void Canal02::mostrarEscolha(int lado)
{
    const QStringList figuras = Tabuleiro::pecasXadrez();
    // Knight, bishop, rook, queen: pictures 3, 4, 2, 5 of the mover's colour.
    static const int codigos[4] = {3, 4, 2, 5};
    for (int k = 0; k < 4; ++k) {
        // The picture index is code + 6 × side − 1. For black the queen is 5 + 6 − 1 = 10, "dama
        // preta". Only the side that must choose can press the buttons.
        m_imgEscolha[k]->setIcon(QIcon(figuras.value(codigos[k] + 6 * lado - 1)));
        m_imgEscolha[k]->setEnabled(lado == Jogador());
    }
    m_escolha->adjustSize();
    const QRect r = m_tabuleiro->geometry();
    // Centred on the board's geometry; resizeEvent repeats this while the chooser is visible.
    m_escolha->move(r.center() - QPoint(m_escolha->width() / 2, m_escolha->height() / 2));
    m_escolha->show();
    m_escolha->raise();
    // Played from the keyboard, the choice takes the keyboard: Tab goes through the pieces.
    if (lado == Jogador() && m_tabuleiro->hasFocus()) {
        // Focus starts on the queen, the last button in the row.
        m_imgEscolha[3]->setFocus(Qt::TabFocusReason);
        anunciador()->anunciar(
            QStringLiteral("Promoção: escolha cavalo, bispo, torre ou dama; Enter confirma."));
    }
}

void Canal02::escolherPromocao(int k)
{
    // Checked before the choice is applied, because applying it can hide the chooser and move the
    // focus.
    const bool doTeclado = m_escolha->isAncestorOf(QApplication::focusWidget());
    m_logica->EscolherPromocao(k);
    atualizarTabuleiroLigado();
    if (doTeclado)
        m_tabuleiro->setFocus(Qt::TabFocusReason);
}

void Canal02::resizeEvent(QResizeEvent *evento)
{
    SalaTabuleiro::resizeEvent(evento);
    // The null check covers resizes that arrive before the chooser is built.
    if (m_escolha && m_escolha->isVisible()) {
        const QRect r = m_tabuleiro->geometry();
        m_escolha->move(r.center() - QPoint(m_escolha->width() / 2, m_escolha->height() / 2));
    }
}

// Saving the game ---------------------------------------------------------------------------

QString Canal02::resultadoPgn() const
{
    // The logic's own result comes first. Otherwise the room's recorded result is used, or "*"
    // when none is known.
    const regras::Resultado r = m_logica->posicao().resultado();
    if (r.tipo() == regras::Resultado::Tipo::VitoriaClaras)
        return QStringLiteral("1-0");
    if (r.tipo() == regras::Resultado::Tipo::VitoriaEscuras)
        return QStringLiteral("0-1");
    if (r.empate())
        return QStringLiteral("1/2-1/2");
    return resultadoDaPartida().isEmpty() ? QStringLiteral("*") : resultadoDaPartida();
}

QString Canal02::partidaPgn() const
{
    regras::pgn::Cabecalho c;
    c.evento = QStringLiteral("Partida de xadrez");
    c.local = QStringLiteral("Marapa");
    c.data = inicioDaPartida().toString(QStringLiteral("yyyy.MM.dd"));
    c.brancas = apelidoDoLado(0);
    c.pretas = apelidoDoLado(1);
    c.resultado = resultadoPgn();
    // The time control is FTTotal(1) divided by 10, a plus sign, then side 0's increment. E.g.
    // 3000 and 5 give "300+5".
    c.controle =
        QString::number(FTTotal(1) / 10) + QLatin1Char('+') + QString::number(adicional(0));
    return regras::pgn::exportar(c, m_logica->posicaoDeInicio(), m_logica->historico());
}

bool Canal02::partidaComLances() const
{
    // True once the logic's history holds at least one move, so there is something to save.
    return !m_logica->historico().isEmpty();
}

} // namespace marapa::boardgames
