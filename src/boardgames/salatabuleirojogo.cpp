// The game of a board room: starting, watching, restoring, the clock and the game panel.
#include "boardgames/regras/tempojogo.h"
#include "boardgames/salatabuleiro.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xiniciar.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/anunciador.h"
#include "platform/temporizador.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace marapa::boardgames {

using plataforma::Botoes::IconeAviso;
using plataforma::Botoes::IconeInformacao;
using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;
using Estado = RelacaoMesa::Estado;

namespace {

const QString kMarapa = QStringLiteral("Marapa");
// Shown in the watcher label whenever the list of watchers is emptied by IniciarTabuleiro or
// MenosObservador.
const QString kNinguem = QStringLiteral("Não há ninguém mais observando a esta partida");

/// A rating at stake and its difference to the player's points: "1490 (-10)", "1516 (+16)".
QString comDiferenca(const QString &valor, qint32 atuais)
{
    // The difference is signed: positive gets a '+', negative already carries '-', zero shows
    // "(0)"; "1490" against 1500 points gives "1490 (-10)".
    const qint64 diferenca = protocolo::Val(valor) - atuais;
    return valor + QStringLiteral(" (") + (diferenca > 0 ? QStringLiteral("+") : QString()) +
           QString::number(diferenca) + QLatin1Char(')');
}

} // namespace

int SalaTabuleiro::caixa(const QString &texto, int flags, const QString &titulo)
{
    // Every message box of the room goes through the client's dialogs; an empty title falls back
    // to the game type's box title.
    return cliente().dialogos().Mensagem(texto, flags,
                                         titulo.isEmpty() ? m_tipo.tituloCaixas : titulo);
}

QString SalaTabuleiro::linhaRecusa(int n) const
{
    // The "x" game sends "xX n" without a channel; the others send prefix, "X", channel and table,
    // e.g. prefix "d", channel 3, table 7 gives "dX 3 7".
    if (m_tipo.prefixo == QLatin1String("x"))
        return QStringLiteral("xX ") + QString::number(n);
    return m_tipo.prefixo + QStringLiteral("X ") + QString::number(canal()) + QLatin1Char(' ') +
           QString::number(n);
}

// Starting a game ----------------------------------------------------------------------------

void SalaTabuleiro::aoIniciar(int n, int eu, const QString &brancas, const QString &pretas, int bt,
                              int pt, int ba, int pa, int movimentos, bool amistoso)
{
    // A start offer for the one table marked as refused is answered with a refusal and a red chat
    // notice, and the mark is cleared.
    if (n > 0 && n == m_desafioRecusado) {
        // Only the challenge that came while challenges were refused; later games start.
        m_desafioRecusado = 0;
        cliente().EnviarLinha(linhaRecusa(n));
        CH_Msg(QString(),
               QStringLiteral("Desafio negado. Para aceitar desafios, clique em \"Aceitar "
                              "Desafios\"."),
               QColor(255, 0, 0));
        return;
    }
    // A user who is free or only watching goes to the start dialog; one already seated refuses
    // automatically.
    if (m_relacao.livre() || m_relacao.observando())
        Jogar(n, eu, brancas, pretas, bt, pt, ba, pa, movimentos, amistoso);
    else
        cliente().EnviarLinha(linhaRecusa(n));
}

void SalaTabuleiro::Jogar(int n, int eu, const QString &brancas, const QString &pretas,
                          int brancasTempo, int pretasTempo, int brancasAdicional,
                          int pretasAdicional, int movimentos, bool amistoso)
{
    // Unequal times or increments are only announced; the game still goes ahead.
    if (brancasTempo != pretasTempo || brancasAdicional != pretasAdicional)
        caixa(QStringLiteral("ATENÇÃO! A partida a qual você irá jogar agora possui valores de "
                             "tempo diferente para os jogadores!\r\nTempo brancas:") +
                  protocolo::Str(brancasTempo) + QStringLiteral(" (+") +
                  QString::number(brancasAdicional) + QStringLiteral(")\r\nTempo pretas:") +
                  protocolo::Str(pretasTempo) + QStringLiteral(" (+") +
                  QString::number(pretasAdicional) + QLatin1Char(')'),
              IconeInformacao, kMarapa);
    setWindowTitle(m_tipo.legenda);
    // Watching is dropped first by sending "O-" for the watched table.
    if (m_relacao.observando())
        cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("O- ") +
                              QString::number(m_relacao.mesa()));
    m_tmr->setEnabled(false);
    // eu 1 means black; any other value is taken as white.
    m_jogador = eu == 1 ? 1 : 0;
    // The state must be Iniciando before the dialog opens: aoPontuacoes and aoComecar act only in
    // that state.
    m_relacao.definir(Estado::Iniciando, n);
    abrirIniciar(n, brancas, pretas);
    m_iniciar->preparar(false);
    m_iniciar->definirTempos(0, brancasTempo, brancasAdicional);
    m_iniciar->definirTempos(1, pretasTempo, pretasAdicional);
    m_iniciar->show();
    m_iniciar->raise();
    // Times are stored through DecimosDeMinutos so the clock code and proporRevanche share one
    // unit.
    m_total[0] = regras::DecimosDeMinutos(brancasTempo);
    m_total[1] = regras::DecimosDeMinutos(pretasTempo);
    m_adicional[0] = brancasAdicional;
    m_adicional[1] = pretasAdicional;
    m_limite = movimentos;
    m_amistoso = amistoso;
    esconderResultado();
    m_decorrido[0] = m_decorrido[1] = 0;
    m_painelJogo->show();
    m_painelJogo->setEnabled(true);
    m_empate->setEnabled(true);
    cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("CU") + protocolo::Str(n));
    m_observadores->setText(QStringLiteral("Não há ninguém observando esta partida"));
    m_nomesObservadores.clear();
    // The board waits for both players to be ready.
    m_tabuleiro->setLigado(false);
    // Until times arrive, each clock shows only its side's nickname.
    for (int i = 0; i < 2; ++i)
        m_lTempo[i]->setText(m_apelidos[i]);
}

void SalaTabuleiro::abrirIniciar(int n, const QString &brancas, const QString &pretas)
{
    // The start dialog is created once, parented to the top window, and reused; for Damas its
    // title counts the squares, e.g. size 8 gives "(64 casas)".
    if (!m_iniciar) {
        m_iniciar = new XIniciar(m_transferencias.data(), window());
        if (m_tipo.jogo == Mesa::Jogo::Damas)
            m_iniciar->setWindowTitle(
                QStringLiteral("Iniciar partida de Damas (") +
                QString::number(m_tabuleiro->Tamanho() * m_tabuleiro->Tamanho()) +
                QStringLiteral(" casas)"));
        connect(m_iniciar, &XIniciar::pronto, this, &SalaTabuleiro::aoPronto);
        connect(m_iniciar, &XIniciar::cancelado, this, &SalaTabuleiro::aoCancelar);
    }
    const QString &eu = cliente().jogador.Apelido;
    m_apelidos[0] = brancas;
    m_apelidos[1] = pretas;
    for (int lado = 0; lado < 2; ++lado) {
        const QString &apelido = m_apelidos[lado];
        m_iniciar->definirJogador(lado, apelido, pontosDe(apelido));
        // The opponent labels take the side whose nickname is not the user's; were neither the
        // user, black's would show, being written last.
        if (apelido != eu) {
            m_oponente->setText(apelido);
            m_opontos->setText(pontosDe(apelido));
        }
    }
    Q_UNUSED(n)
}

void SalaTabuleiro::aoPontuacoes(int n, const QString &vencendo, const QString &empatando,
                                 const QString &perdendo)
{
    // Only for the game being started.
    if (m_relacao.estado() != Estado::Iniciando || m_relacao.mesa() != n || !m_iniciar)
        return;
    m_iniciar->liberar();
    // A "-" winning score marks a friendly game, and all three score labels show "<amistoso>".
    if (vencendo == QLatin1String("-")) {
        m_iniciar->setTexto(QStringLiteral("Partida amistosa"));
        for (QLabel *l : {m_vencendo, m_empatando, m_perdendo})
            l->setText(QStringLiteral("<amistoso>"));
    } else {
        m_vencendo->setText(vencendo);
        m_empatando->setText(empatando);
        m_perdendo->setText(perdendo);
        // The three outcomes are compared with the user's current points in this channel.
        const qint32 atuais = cliente().jogador.pontosNaSala(canal());
        m_iniciar->setTexto(QStringLiteral("Ganhando você ficará com ") +
                            comDiferenca(vencendo, atuais) + QStringLiteral("\r\nEmpatando, ") +
                            comDiferenca(empatando, atuais) + QStringLiteral("\r\nPerdendo, ") +
                            comDiferenca(perdendo, atuais));
        // A win that would still lose points is confirmed; saying no refuses the game, closes the
        // dialog, frees the room and hides the game panel.
        if (protocolo::Val(vencendo) < atuais) {
            const int r = caixa(
                QStringLiteral("Observe que a pontuação de seu adversário é muito baixa e, "
                               "portanto, mesmo se você vencer a partida, você perderá pontos. "
                               "Deseja mesmo continuar?"),
                SimNao + IconePergunta, kMarapa);
            if (r != plataforma::Resposta::Sim) {
                cliente().EnviarLinha(linhaRecusa(n));
                fecharIniciar();
                m_relacao.liberar();
                m_painelJogo->hide();
                return;
            }
        }
    }
    m_iniciar->show();
    m_iniciar->raise();
}

void SalaTabuleiro::aoPronto()
{
    if (!m_iniciar)
        return;
    const int n = m_relacao.mesa();
    // A restored game becomes Jogando only if it is still Restaurando, but the dialog closes
    // either way.
    if (m_iniciar->restaurando()) {
        if (m_relacao.estado() == Estado::Restaurando) {
            m_relacao.definir(Estado::Jogando, n);
            remarcar();
            m_tmr->setEnabled(true);
            atualizarTabuleiroLigado();
        }
        fecharIniciar();
    } else {
        // For a new game, Ready is disabled so "P" is sent once, and the table list is locked;
        // aoRecusar unlocks it.
        m_iniciar->cmd_Pronto()->setEnabled(false);
        cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("P ") + QString::number(n));
        mostrarTabuleiro();
        m_areaMesas->setEnabled(false);
        m_areaMesas->setCursor(Qt::ForbiddenCursor);
    }
    // Both paths set the connection phase to "0" and then run ProcessarComandos.
    cliente().conexao.setFase(QStringLiteral("0"));
    cliente().ProcessarComandos();
}

void SalaTabuleiro::aoCancelar()
{
    // A restored game cannot be cancelled from the dialog.
    if (!m_iniciar || m_iniciar->restaurando())
        return;
    cliente().EnviarLinha(linhaRecusa(m_relacao.mesa()));
    cliente().conexao.setFase(QStringLiteral("0"));
    fecharIniciar();
    // Free at once: the player may take another table before the server removes this one.
    m_relacao.liberar();
    m_painelJogo->hide();
    cliente().ProcessarComandos();
}

void SalaTabuleiro::fecharIniciar()
{
    if (m_iniciar)
        m_iniciar->hide();
    setEnabled(true);
}

void SalaTabuleiro::aoComecar()
{
    // Acts only while starting, so a late or repeated start signal is ignored.
    if (m_relacao.estado() != Estado::Iniciando)
        return;
    fecharIniciar();
    m_relacao.definir(Estado::Jogando, m_relacao.mesa());
    IniciarTabuleiro();
    // The clock mark is taken before the timer starts, so aoTique charges time from this moment.
    remarcar();
    m_tmr->setEnabled(true);
    atualizarTabuleiroLigado();
    mostrarTabuleiro();
    Retornar();
}

void SalaTabuleiro::aoRecusar(int n)
{
    // The table is removed from the list in every case; the room is reset and the user told only
    // when it was the user's own pending game.
    const bool minha = m_relacao.estado() == Estado::Iniciando && m_relacao.mesa() == n;
    if (minha) {
        fecharIniciar();
        m_relacao.liberar();
        m_painelJogo->hide();
        m_areaMesas->setEnabled(true);
        m_areaMesas->unsetCursor();
        mostrarMesas();
    }
    ExcluirMesa(n);
    if (minha)
        caixa(QStringLiteral("Seu oponente rejeitou a partida!"), IconeAviso);
}

// Ending -------------------------------------------------------------------------------------

void SalaTabuleiro::definirVitoria(bool minha)
{
    // The result is written from white's side: a black user who wins has minha true and m_jogador
    // 1, so the test is false and gives "0-1".
    m_resultadoPartida = minha == (m_jogador == 0) ? QStringLiteral("1-0") : QStringLiteral("0-1");
}

void SalaTabuleiro::definirEmpate()
{
    m_resultadoPartida = QStringLiteral("1/2-1/2");
}

void SalaTabuleiro::aoTerminar()
{
    m_tmr->setEnabled(false);
    m_tabuleiro->setLigado(false);
    // Only a seated user moves to Encerrado, keeping the table so proporRevanche can still read
    // it.
    if (m_relacao.sentado())
        m_relacao.definir(Estado::Encerrado, m_relacao.mesa());
}

void SalaTabuleiro::aoFimObservado(int n)
{
    // Only the end of the table being watched frees the room.
    if (!m_relacao.observando() || m_relacao.mesa() != n)
        return;
    m_tmr->setEnabled(false);
    m_tabuleiro->setLigado(false);
    m_relacao.liberar();
    // Restores the title saved when watching began, or the type's caption if none was saved.
    setWindowTitle(m_legendaAntes.isEmpty() ? m_tipo.legenda : m_legendaAntes);
}

void SalaTabuleiro::TerminarJogo()
{
    m_relacao.liberar();
    m_painelJogo->hide();
    m_tmr->setEnabled(false);
    m_tabuleiro->setLigado(false);
    // m_seta restarts from speed 0 with no margins before its timer is enabled.
    m_velocidadeSeta = 0;
    m_seta->setContentsMargins(0, 0, 0, 0);
    m_seta->show();
    m_tmrSeta->setEnabled(true);
}

// Watching and restoring -------------------------------------------------------------------

void SalaTabuleiro::Observar(int n, const QString &brancas, const QString &pretas)
{
    // A seated user cannot start watching.
    if (m_relacao.sentado())
        return;
    // The title is saved only on the first table watched, so moving between watched tables keeps
    // the title from before watching.
    if (!m_relacao.observando())
        m_legendaAntes = windowTitle();
    m_relacao.definir(Estado::Observando, n);
    esconderResultado();
    // Watchers see white at the bottom, since side 0 leaves the board unflipped.
    m_jogador = 0;
    m_apelidos[0] = brancas;
    m_apelidos[1] = pretas;
    mostrarTabuleiro();
    m_tabuleiro->setLigado(false);
    IniciarTabuleiro();
    remarcar();
    m_tmr->setEnabled(true);
    m_painelJogo->hide();
    setWindowTitle(m_tipo.legenda + QStringLiteral(" - Observando tabuleiro") + protocolo::Str(n) +
                   QStringLiteral(", partida entre ") + brancas + QStringLiteral(" e ") + pretas);
    QApplication::restoreOverrideCursor();
}

void SalaTabuleiro::aoRestaurar(int n, const QString &brancas, const QString &pretas)
{
    if (m_relacao.observando())
        cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("O- ") +
                              QString::number(m_relacao.mesa()));
    // A pending refusal mark is dropped so no later start is refused for it.
    m_desafioRecusado = 0;
    const QString &eu = cliente().jogador.Apelido;
    // A "-" in the white slot marks the user as white; the other name is the opponent, e.g. "-"
    // and "beto" make the user white against beto.
    const bool souBrancas = brancas == QLatin1String("-");
    const QString oponente = souBrancas ? pretas : brancas;
    m_jogador = souBrancas ? 0 : 1;
    m_relacao.definir(Estado::Restaurando, n);
    // Only rated games are adjourned; their increments and limit do not come back.
    m_amistoso = false;
    m_adicional[0] = m_adicional[1] = 0;
    m_limite = 0;
    esconderResultado();
    // The user's own nickname fills the slot the server left as "-".
    abrirIniciar(n, souBrancas ? eu : brancas, souBrancas ? pretas : eu);
    m_iniciar->preparar(true);
    m_iniciar->setTexto(QStringLiteral("Sua partida de ") + m_tipo.nome +
                        QStringLiteral(", que havia sido prorrogada, contra ") + oponente +
                        QStringLiteral(" será reiniciada agora! (Esta partida vale ponto e, "
                                       "portanto, deve ser terminada)"));
    if (m_tipo.jogo == Mesa::Jogo::Damas)
        m_iniciar->setWindowTitle(QStringLiteral("Restaurando jogo de damas"));
    m_iniciar->show();
    m_iniciar->raise();
    setEnabled(true);
    Retornar();
    // The board stays off until aoPronto switches the restored game to Jogando.
    m_tabuleiro->setLigado(false);
    mostrarTabuleiro();
    m_areaMesas->setEnabled(false);
    m_areaMesas->setCursor(Qt::ForbiddenCursor);
    IniciarTabuleiro();
    m_painelJogo->show();
    m_oponente->setText(oponente);
    m_opontos->setText(pontosDe(oponente));
}

// Fills the score labels of a restored game with no state or table check.
void SalaTabuleiro::aoRestaurarPontuacoes(const QString &vencendo, const QString &empatando,
                                          const QString &perdendo)
{
    m_vencendo->setText(vencendo);
    m_empatando->setText(empatando);
    m_perdendo->setText(perdendo);
}

void SalaTabuleiro::aoRestaurado()
{
    // The game panel is raised above the board area before the board is switched on for the side
    // to move.
    m_painelJogo->show();
    m_painelJogo->raise();
    atualizarTabuleiroLigado();
    tocarSom(QStringLiteral("xre.wav"), true);
    Retornar();
}

// The game view ----------------------------------------------------------------------------

void SalaTabuleiro::IniciarTabuleiro()
{
    // Resets the clocks, time reference and move list, flips the board when the user is black and
    // loads the start position.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    limparObservadores(kNinguem);
    m_tmr->setEnabled(false);
    m_decorrido[0] = m_decorrido[1] = 0;
    m_referencia = 0;
    m_movimentos->clear();
    m_tabuleiro->setInvertido(m_jogador == 1);
    posicaoInicial();
    // The clock of the side shown at the top of the board stands above it.
    const int cima = m_jogador == 1 ? 0 : 1;
    // Both clocks are taken out and put back so they end on opposite ends of the column whatever
    // their former places.
    m_colunaTabuleiro->removeWidget(m_lTempo[0]);
    m_colunaTabuleiro->removeWidget(m_lTempo[1]);
    m_colunaTabuleiro->insertWidget(0, m_lTempo[cima], 0, Qt::AlignHCenter);
    m_colunaTabuleiro->addWidget(m_lTempo[1 - cima], 0, Qt::AlignHCenter);
    m_inicioPartida = QDate::currentDate();
    // The result stays empty until definirVitoria or definirEmpate sets it.
    m_resultadoPartida.clear();
    // With the timer already off, vezMudou charges no time and only sets the mark and clock
    // colours.
    vezMudou();
    QApplication::restoreOverrideCursor();
}

void SalaTabuleiro::limparObservadores(const QString &texto)
{
    m_nomesObservadores.clear();
    m_observadores->setText(texto);
}

void SalaTabuleiro::NovoObservador(int n, const QString &observador)
{
    // Other tables and empty names are ignored; a repeated name is added again.
    if (!m_relacao.da(n) || observador.isEmpty())
        return;
    m_nomesObservadores.append(observador);
    m_observadores->setText(m_nomesObservadores.join(QStringLiteral(", ")));
}

void SalaTabuleiro::MenosObservador(int n, const QString &observador)
{
    // One occurrence is removed; a name not in the list changes nothing.
    if (!m_relacao.da(n) || !m_nomesObservadores.removeOne(observador))
        return;
    m_observadores->setText(
        m_nomesObservadores.isEmpty() ? kNinguem : m_nomesObservadores.join(QStringLiteral(", ")));
}

void SalaTabuleiro::atualizarTabuleiroLigado()
{
    // The board takes input only while playing and on the user's turn.
    m_tabuleiro->setLigado(m_relacao.jogando() && vezAtual() == m_jogador);
}

// The clock --------------------------------------------------------------------------------

qint64 SalaTabuleiro::FTTotal(int cor) const
{
    // Colours are 1 for white and 2 for black; any other value gives 0.
    return cor == 1 || cor == 2 ? m_total[cor - 1] : 0;
}

qint64 SalaTabuleiro::FTempo(int cor) const
{
    return cor == 1 || cor == 2 ? m_decorrido[cor - 1] : 0;
}

void SalaTabuleiro::AlterarTTotal(qint64 brancas, qint64 pretas)
{
    m_total[0] = brancas;
    m_total[1] = pretas;
}

void SalaTabuleiro::AlterarTempo(qint64 brancas, qint64 pretas)
{
    m_decorrido[0] = brancas;
    m_decorrido[1] = pretas;
    remarcar();
}

void SalaTabuleiro::aoTempos(qint64 brancasRestante, qint64 pretasRestante)
{
    // The server sends time left; elapsed is total minus left, e.g. total 600 with 450 left gives
    // 150 elapsed.
    m_decorrido[0] = m_total[0] - brancasRestante;
    m_decorrido[1] = m_total[1] - pretasRestante;
    // The user's elapsed time at this moment becomes the base for tempoGasto.
    m_referencia = m_decorrido[m_jogador];
    remarcar();
    mostrarRelogio(0);
    mostrarRelogio(1);
}

qint64 SalaTabuleiro::tempoGasto() const
{
    // Time the user used since the last reference, set by aoTempos or cleared by IniciarTabuleiro.
    return m_decorrido[m_jogador] - m_referencia;
}

void SalaTabuleiro::remarcar()
{
    // The mark holds the side to move, its elapsed time and the client clock in ms; aoTique and
    // vezMudou add (now - mark) / 100, so elapsed time is kept in tenths of a second.
    m_ladoNoMarco = vezAtual();
    m_decorridoNoMarco = m_decorrido[m_ladoNoMarco];
    m_marcoMs = cliente().relogio().milissegundos();
}

void SalaTabuleiro::vezMudou()
{
    m_empateOferecido = false;
    // The side that just moved keeps what it used up to now.
    if (m_tmr->isEnabled())
        m_decorrido[m_ladoNoMarco] =
            m_decorridoNoMarco + (cliente().relogio().milissegundos() - m_marcoMs) / 100;
    remarcar();
    estiloRelogios();
    // The draw button comes back on the user's turn, and m_empateOferecido is cleared on every
    // turn.
    if (m_relacao.jogando() && vezAtual() == m_jogador)
        m_empate->setEnabled(true);
    atualizarTabuleiroLigado();
}

void SalaTabuleiro::estiloRelogios()
{
    const int vez = vezAtual();
    for (int i = 0; i < 2; ++i) {
        QPalette p = m_lTempo[i]->palette();
        // The side to move gets a light background with black text, the other the dark palette
        // colour with white text.
        p.setColor(QPalette::Window,
                   i == vez ? QColor(215, 220, 238) : palette().color(QPalette::Dark));
        p.setColor(QPalette::WindowText, i == vez ? QColor(Qt::black) : QColor(Qt::white));
        m_lTempo[i]->setPalette(p);
    }
}

void SalaTabuleiro::mostrarRelogio(int lado)
{
    const qint64 segundos = regras::SegundosRestantes(m_total[lado] - m_decorrido[lado]);
    // At zero or fewer seconds the label keeps its last text.
    if (segundos > 0)
        m_lTempo[lado]->setText(m_apelidos[lado] + QStringLiteral("  -  ") +
                                regras::TextoRelogio(segundos));
}

void SalaTabuleiro::anunciarRelogio(qint64 restanteAntes, qint64 restante)
{
    // Tenths of a second; the largest mark passed in this tick is told.
    static const int marcas[] = {10, 30, 60, 300};
    for (const int segundos : marcas) {
        // Times are in tenths: a mark is passed when it was above before the tick and at or below
        // after, e.g. 3005 then 2998 passes 300 seconds and tells "5 minutos restantes"; the
        // return stops at one notice per tick.
        if (restanteAntes > segundos * 10 && restante <= segundos * 10) {
            QString texto;
            if (segundos >= 60) {
                const int minutos = segundos / 60;
                texto = minutos == 1 ? QStringLiteral("1 minuto restante")
                                     : QStringLiteral("%1 minutos restantes").arg(minutos);
            } else {
                texto = QStringLiteral("%1 segundos restantes").arg(segundos);
            }
            m_anunciador->anunciar(texto);
            return;
        }
    }
}

void SalaTabuleiro::anunciarLance(int lado, int destino)
{
    // Only the opponent's moves are told to a seated user; watchers hear both sides, nothing is
    // told while restoring, and side values outside 0 and 1 are ignored.
    if (lado < 0 || lado > 1 || m_relacao.estado() == Estado::Restaurando ||
        (m_relacao.sentado() && lado == m_jogador))
        return;
    // "cavalo branco" names the piece: the colour is the mover's.
    const QString peca = m_tabuleiro->nomeDaPeca(m_tabuleiro->PecaImg(destino)).section(' ', 0, 0);
    QString texto = QStringLiteral("%1 jogou %2 %3")
                        .arg(m_apelidos[lado], peca, m_tabuleiro->nomeDaCasa(destino));
    // On an empty list item() gives null, so no check is added; a last move ending in '+' adds ",
    // xeque".
    const QListWidgetItem *ultimo = m_movimentos->item(m_movimentos->count() - 1);
    if (ultimo && ultimo->text().endsWith(QLatin1Char('+')))
        texto += QStringLiteral(", xeque");
    m_anunciador->anunciar(texto);
}

void SalaTabuleiro::aoTique()
{
    const int lado = vezAtual();
    // A turn that changed without vezMudou gets a new mark here before time is charged.
    if (lado != m_ladoNoMarco)
        remarcar();
    const qint64 restanteAntes = m_total[lado] - m_decorrido[lado];
    // Time is always charged to the side to move, from the mark, so missed ticks do not lose time.
    m_decorrido[lado] =
        m_decorridoNoMarco + (cliente().relogio().milissegundos() - m_marcoMs) / 100;
    mostrarRelogio(lado);
    if (m_relacao.jogando() && lado == m_jogador)
        anunciarRelogio(restanteAntes, m_total[lado] - m_decorrido[lado]);
    // Only the user's own clock running out on the user's turn ends the game here; other clocks
    // are only shown.
    if (!m_relacao.jogando() || lado != m_jogador || m_total[lado] - m_decorrido[lado] >= 0)
        return;
    // Time is up: stop first, send once, then tell the player.
    m_tmr->setEnabled(false);
    m_tabuleiro->setLigado(false);
    const QString tag = m_relacao.tag();
    // Encerrado before sending, with the timer off, so later ticks neither send "T-" again nor
    // charge time.
    m_relacao.definir(Estado::Encerrado, m_relacao.mesa());
    cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("T- ") + tag);
    definirVitoria(false);
    caixa(QStringLiteral("Seu tempo acabou!"), IconeAviso);
}

// Players ----------------------------------------------------------------------------------

void SalaTabuleiro::MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos)
{
    // insert replaces any earlier entry for the same nickname.
    m_pontos.insert(apelido, {pontos, jogos});
    if (apelido == cliente().jogador.Apelido)
        m_meusJogos = jogos;
    SalaLista::MaisJogador(apelido, pontos, jogos);
    // Provisional players (fewer than 20 rated games) have their points in italics.
    for (int i = 0; i < jogadores()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = jogadores()->topLevelItem(i);
        if (item->text(0) != apelido)
            continue;
        QFont f = item->font(1);
        f.setItalic(jogos < 20);
        item->setFont(1, f);
    }
}

void SalaTabuleiro::MenosJogador(const QString &apelido)
{
    m_pontos.remove(apelido);
    SalaLista::MenosJogador(apelido);
}

void SalaTabuleiro::AtualizarPontos(const QString &apelido, qint32 pontos, qint32 jogos)
{
    // Removing and adding again refreshes the list row and its italics.
    MenosJogador(apelido);
    MaisJogador(apelido, pontos, jogos);
    // The user's own points in this channel are updated too, which aoPontuacoes compares against.
    if (apelido == cliente().jogador.Apelido)
        cliente().jogador.definirPontos(canal(), pontos);
}

QString SalaTabuleiro::pontosDe(const QString &apelido) const
{
    const auto it = m_pontos.constFind(apelido);
    // An unknown nickname gives an empty string.
    return it == m_pontos.constEnd() ? QString() : QString::number(it->first);
}

} // namespace marapa::boardgames
