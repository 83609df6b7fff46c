/*
 * Drives a draughts game through the board's event callbacks, one jump at a time. Clique approves
 * a piece. Movendo and Movimento accept a step only when some path in m_legais still begins with
 * the steps taken so far (m_origem, m_caminho, m_capturadas, m_atual). terminar closes the move:
 * it removes the jumped pieces, crowns a man, writes the list and history, and plays the move on
 * m_posicao. Movimentado runs after the board has moved the piece and starts the next move. A
 * server step that no path matches sets m_forcado, and from then on the board's pieces are
 * followed instead of the generator.
 */
#include "boardgames/regras/logicadamas.h"

#include "boardgames/regras/casa.h"

#include <algorithm>

namespace marapa::regras {

LogicaDamas::LogicaDamas(ModeloTabuleiro *tabuleiro, QObject *parent)
    : QObject(parent), m_tabuleiro(tabuleiro), m_posicao(tabuleiro->Tamanho())
{
    // Makes this object the board's host, so the board's events reach this logic.
    m_tabuleiro->setAnfitriao(this);
}

void LogicaDamas::IniciarTabuleiro()
{
    definirPosicao(PosicaoDamas::inicial(m_tabuleiro->Tamanho()));
}

void LogicaDamas::definirPosicao(const PosicaoDamas &posicao)
{
    m_posicao = posicao;
    m_inicio = posicao;
    m_historico.clear();
    // The size is set before the board is emptied and filled, so the loop covers every square of
    // the new position. Empty squares (code 0) are skipped.
    m_tabuleiro->setTamanho(posicao.tamanho());
    m_tabuleiro->Zerar();
    for (int c = 0; c < posicao.tamanho() * posicao.tamanho(); ++c)
        if (const quint8 p = posicao.peca(c))
            m_tabuleiro->ColocarNaCasa(c, p);
    m_lista.limpar();
    m_terminou = m_local = false;
    novoLance();
    Q_EMIT listaAlterada();
    Q_EMIT vezAlterada(vez());
}

void LogicaDamas::novoLance()
{
    // All step matching reads only this list, so it must be refreshed after each completed move.
    m_legais = m_posicao.lancesLegais(false);
    m_origem = m_atual = -1;
    m_caminho.clear();
    m_capturadas.clear();
    m_forcado = false;
    m_tabuleiro->setVez(numero(vez()));
}

bool LogicaDamas::capturaObrigatoria() const
{
    // Only the first legal move is looked at.
    return !m_legais.isEmpty() && m_legais.first().captura();
}

bool LogicaDamas::podeJogar() const
{
    return !m_observando && !m_forcado && vez() == m_jogador && m_tabuleiro->Ligado();
}

QVector<int> LogicaDamas::alvosDe(int casa) const
{
    QVector<int> alvos;
    if (m_observando || m_forcado || vez() != m_jogador)
        return alvos;
    // k is the number of jumps taken so far. Once a capture is under way, only the piece on
    // m_atual has targets.
    const int k = m_caminho.size();
    if (k > 0 && casa != m_atual)
        return alvos;
    const auto juntar = [&alvos](int c) {
        if (!alvos.contains(c))
            alvos.append(c);
    };
    for (const LanceDamas &l : m_legais) {
        if (k == 0 && l.origem == casa && !l.captura())
            juntar(l.destino);
        if (!l.captura() || l.origem != (k == 0 ? casa : m_origem) || l.nCapturas <= k)
            continue;
        bool prefixo = true;
        // A path is followed only if its first k landings and jumped squares equal those taken.
        // All its remaining landings are then targets; with k = 0, both landings of a double jump
        // are added.
        for (int i = 0; i < k && prefixo; ++i)
            prefixo = l.caminho[i] == m_caminho[i] && l.capturadas[i] == m_capturadas[i];
        for (int i = k; prefixo && i < l.nCapturas; ++i)
            juntar(l.caminho[i]);
    }
    return alvos;
}

QVector<LanceDamas> LogicaDamas::seguintes(int origem, int destino) const
{
    QVector<LanceDamas> r;
    const int k = m_caminho.size();
    if (k > 0 && origem != m_atual)
        return r;
    for (const LanceDamas &l : m_legais) {
        if (k == 0) {
            if (l.origem != origem)
                continue;
            if ((l.nCapturas == 0 && l.destino == destino) ||
                (l.nCapturas > 0 && l.caminho[0] == destino))
                r.append(l);
            continue;
        }
        // A later step needs a path from m_origem with more than k jumps whose next landing is
        // destino and whose first k landings and jumped squares match. Comparing the jumped
        // squares keeps apart paths with the same landings.
        if (l.origem != m_origem || l.nCapturas <= k || l.caminho[k] != destino)
            continue;
        bool prefixo = true;
        for (int i = 0; i < k && prefixo; ++i)
            prefixo = l.caminho[i] == m_caminho[i] && l.capturadas[i] == m_capturadas[i];
        if (prefixo)
            r.append(l);
    }
    return r;
}

int LogicaDamas::capturaEntre(int origem, int destino) const
{
    const int n = m_tabuleiro->Tamanho();
    // Only a diagonal counts. On 8x8 from 18 to 36, dc = dl = 2 and passo = 9, so square 27 is
    // checked. The first occupied square between the ends is returned, whatever its colour.
    const int dc = destino % n - origem % n, dl = destino / n - origem / n;
    if (dc == 0 || qAbs(dc) != qAbs(dl))
        return -1;
    const int passo = (dl > 0 ? n : -n) + (dc > 0 ? 1 : -1);
    for (int c = origem + passo; c != destino; c += passo)
        if (m_tabuleiro->PecaImg(c) > 0)
            return c;
    return -1;
}

void LogicaDamas::Clique(int origem, int nimg, bool &aprovar)
{
    if (!podeJogar() || !PosicaoDamas::doLado(quint8(nimg), m_jogador)) {
        aprovar = false;
        return;
    }
    if (!m_capturadas.isEmpty()) {
        // During a capture only the jumping piece may be picked up again.
        aprovar = origem == m_atual;
        return;
    }
    aprovar = false;
    for (const LanceDamas &l : qAsConst(m_legais))
        if (l.origem == origem) {
            aprovar = true;
            return;
        }
    // The piece has no legal move; when a capture is due, the player is shown which pieces must
    // capture.
    exigirCaptura();
}

void LogicaDamas::MovimentoRecusado(int origem, int destino)
{
    Q_UNUSED(origem)
    Q_UNUSED(destino)
    if (podeJogar())
        exigirCaptura();
}

void LogicaDamas::exigirCaptura()
{
    if (!capturaObrigatoria())
        return;
    // During a capture only the capturing piece goes on.
    QVector<int> pecas;
    // During a capture only the current square is reported; otherwise each distinct origin of a
    // legal move, sorted ascending.
    if (!m_capturadas.isEmpty())
        pecas.append(m_atual);
    else
        for (const LanceDamas &l : qAsConst(m_legais))
            if (!pecas.contains(l.origem))
                pecas.append(l.origem);
    std::sort(pecas.begin(), pecas.end());
    Q_EMIT capturaExigida(pecas);
}

void LogicaDamas::Movendo(int origem, int destino, int &nimg, bool &selecionar)
{
    // Server steps are never refused here, so selecionar stays as the board set it.
    if (m_daServidor)
        return;
    selecionar = podeJogar() && !seguintes(origem, destino).isEmpty();
}

void LogicaDamas::Movimento(int origem, int destino, int &nimg, int &selecionarPeca)
{
    // m_local stays set until Movimentado sends the step. A refused local step clears it, so
    // nothing is sent.
    m_local = !m_daServidor;
    const QVector<LanceDamas> candidatos =
        m_forcado ? QVector<LanceDamas>() : seguintes(origem, destino);
    if (m_local && (!podeJogar() || candidatos.isEmpty())) {
        m_local = false;
        selecionarPeca = -2;
        return;
    }
    if (m_origem < 0)
        m_origem = origem;
    if (!candidatos.isEmpty()) {
        const LanceDamas &l = candidatos.first();
        if (!l.captura()) {
            terminar(&l, destino);
            return;
        }
        const int k = m_caminho.size();
        m_caminho.append(destino);
        // The jumped square is taken from the first candidate. All candidates share the landings
        // so far and this one.
        m_capturadas.append(l.capturadas[k]);
        m_atual = destino;
        // The move ends as soon as some candidate has exactly k + 1 jumps, even if another goes
        // on.
        for (const LanceDamas &c : candidatos)
            if (c.nCapturas == k + 1) {
                terminar(&c, destino);
                return;
            }
        m_tabuleiro->MarcarPeca(l.capturadas[k], 7);
        if (m_local)
            selecionarPeca = destino;
        return;
    }
    // A server step the generator does not have: follow the pieces as they stand.
    m_forcado = true;
    // With no piece between the ends, the step is a plain move and ends the move.
    const int capturada = capturaEntre(origem, destino);
    if (capturada < 0) {
        terminar(nullptr, destino);
        return;
    }
    m_caminho.append(destino);
    m_capturadas.append(capturada);
    m_atual = destino;
    // Builds the position after this step from the board, to ask whether the piece can jump again
    // from destino.
    PosicaoDamas depois(m_tabuleiro->Tamanho());
    const quint8 peca = quint8(m_tabuleiro->PecaImg(origem));
    for (int c = 0; c < m_tabuleiro->Tamanho() * m_tabuleiro->Tamanho(); ++c)
        depois.colocar(c, quint8(m_tabuleiro->PecaImg(c)));
    depois.colocar(origem, PosicaoDamas::Vazia);
    depois.colocar(destino, peca);
    // Jumped pieces block and cannot be jumped again: for this count they are our own.
    const quint8 bloqueio =
        PosicaoDamas::clara(peca) ? PosicaoDamas::PedraClara : PosicaoDamas::PedraEscura;
    for (int c : qAsConst(m_capturadas))
        depois.colocar(c, bloqueio);
    // If more jumps are possible, the move stays open for the next server step.
    if (depois.maximoCapturas(destino) > 0)
        m_tabuleiro->MarcarPeca(capturada, 7);
    else
        terminar(nullptr, destino);
}

void LogicaDamas::terminar(const LanceDamas *lance, int destino)
{
    // Runs inside Movimento, before the board moves the piece to `destino`.
    const int n = m_tabuleiro->Tamanho();
    // This is the square the piece stands on before the last step: the previous landing after two
    // or more jumps, else the origin. A path [a, b] ending on b gives a.
    const int deOnde = m_caminho.size() > 1 ? m_caminho[m_caminho.size() - 2] : m_origem;
    for (int c : qAsConst(m_capturadas)) {
        while (m_tabuleiro->marca(c) >= 0)
            m_tabuleiro->DesmarcarPeca(c);
        m_tabuleiro->ColocarNaCasa(c, 0);
    }
    const int peca = m_tabuleiro->PecaImg(deOnde);
    const int linha = destino / n + 1;
    // A light man reaching row n, or a dark man reaching row 1, becomes the code one above it and
    // keeps its tag. This happens before the board carries it to the destination.
    if ((peca == PosicaoDamas::PedraClara && linha == n) ||
        (peca == PosicaoDamas::PedraEscura && linha == 1)) {
        m_tabuleiro->ColocarNaCasa(deOnde, peca + 1, m_tabuleiro->PecaTag(deOnde));
        Q_EMIT coroacao();
    }
    const QString entrada = Casa::deIndice(m_origem, n).nomeDamas() +
                            QLatin1Char(m_capturadas.isEmpty() ? '-' : 'x') +
                            Casa::deIndice(destino, n).nomeDamas();
    // The side comes from the moving piece's colour, falling back to the side to move.
    const Lado quem = PosicaoDamas::clara(quint8(peca))    ? Lado::Claro
                      : PosicaoDamas::escura(quint8(peca)) ? Lado::Escuro
                                                           : vez();
    m_lista.adicionar(quem, entrada);
    LanceDamas feito;
    feito.origem = quint8(m_origem);
    feito.destino = quint8(destino);
    // History keeps at most MaxCapturas jumps; any beyond are dropped.
    feito.nCapturas = quint8(qMin(int(m_capturadas.size()), LanceDamas::MaxCapturas));
    for (int i = 0; i < feito.nCapturas; ++i) {
        feito.caminho[i] = quint8(m_caminho[i]);
        feito.capturadas[i] = quint8(m_capturadas[i]);
    }
    m_historico.append(feito);
    Q_EMIT listaAlterada();
    // A forced move is not played on m_posicao; Movimentado rebuilds the position from the board.
    if (lance && !m_forcado)
        m_posicao.fazer(*lance);
    m_terminou = true;
}

void LogicaDamas::Movimentado(int origem, int destino, int &nimg)
{
    // Every local step is sent, each jump of a capture on its own.
    if (m_local)
        Q_EMIT lanceLocal(origem, destino);
    m_local = false;
    if (!m_terminou)
        return;
    m_terminou = false;
    if (m_forcado) {
        // Take the position as the board shows it; the side that moved is the colour of the
        // piece now on the destination.
        PosicaoDamas p(m_tabuleiro->Tamanho());
        for (int c = 0; c < p.tamanho() * p.tamanho(); ++c)
            p.colocar(c, quint8(qMax(0, m_tabuleiro->PecaImg(c))));
        const quint8 peca = quint8(m_tabuleiro->PecaImg(destino));
        p.setVez(PosicaoDamas::clara(peca) ? Lado::Escuro : Lado::Claro);
        m_posicao = p;
    }
    novoLance();
    m_tabuleiro->setLigado(!m_observando && vez() == m_jogador);
    Q_EMIT vezAlterada(vez());
}

void LogicaDamas::Movimentar(int origem, int destino)
{
    const int n = m_tabuleiro->Tamanho();
    if (origem < 0 || destino < 0 || origem >= n * n || destino >= n * n || origem == destino)
        return;
    // The flag holds only during Simular, so the board's callbacks must run within that call to be
    // taken as server steps.
    m_daServidor = true;
    m_tabuleiro->Simular(origem, destino, true);
    m_daServidor = false;
}

} // namespace marapa::regras
