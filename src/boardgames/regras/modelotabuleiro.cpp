/*
 * Holds a board's pieces, tags, marks, selection, target and last move, with no drawing.
 * pressionar selects a piece after asking the host through Clique, apontar picks a target and asks
 * Movendo whether it is allowed, and soltar makes the move between Movimento and Movimentado.
 * Simular makes a move without the mouse. Every change ends in alterar, which passes the square to
 * redraw, or -1 for the whole board, to aoAlterar.
 */
#include "boardgames/regras/modelotabuleiro.h"

namespace marapa::regras {

void ModeloTabuleiro::setTamanho(int tamanho)
{
    // Any size other than 10 becomes 8. The vector holds N*N + 1 squares, so PecaImg and PecaTag
    // can also read index N*N, one past what dentro accepts.
    m_tamanho = tamanho == 10 ? 10 : 8;
    m_casas = QVector<Casa>(m_tamanho * m_tamanho + 1);
    m_marcas.clear();
    m_selecionada = m_alvo = m_recusada = -1;
    m_ultimaOrigem = m_ultimoDestino = -1;
    alterar(-1);
}

void ModeloTabuleiro::setInvertido(bool invertido)
{
    m_invertido = invertido;
    alterar(-1);
}

void ModeloTabuleiro::setLigado(bool ligado)
{
    m_ligado = ligado;
    alterar(-1);
}

void ModeloTabuleiro::ColocarPeca(int nimg, int coluna, int linha, const QString &tag)
{
    if (coluna < 1 || linha < 1 || coluna > m_tamanho || linha > m_tamanho)
        return;
    // Squares are counted row by row from (1,1). For example, column 3, row 2 on 8x8 gives 2 + 1*8
    // = 10.
    ColocarNaCasa(coluna - 1 + (linha - 1) * m_tamanho, nimg, tag);
}

void ModeloTabuleiro::ColocarNaCasa(int casa, int nimg, const QString &tag)
{
    // The code must fit the quint8 field. A code of 0 leaves the square empty, and pressionar
    // treats it as having no piece.
    if (!dentro(casa) || nimg < 0 || nimg > 255)
        return;
    m_casas[casa].img = quint8(nimg);
    m_casas[casa].tag = tag;
    alterar(casa);
}

QString ModeloTabuleiro::PecaTag(int casa) const
{
    return casa >= 0 && casa <= m_tamanho * m_tamanho ? m_casas[casa].tag : QString();
}

int ModeloTabuleiro::PecaImg(int casa) const
{
    return casa >= 0 && casa <= m_tamanho * m_tamanho ? m_casas[casa].img : -1;
}

void ModeloTabuleiro::AlterarTag(int pos, const QString &desc)
{
    // Unlike ColocarNaCasa, this changes only the tag and asks for no redraw.
    if (dentro(pos))
        m_casas[pos].tag = desc;
}

void ModeloTabuleiro::MarcarPeca(int casa, int fStyle)
{
    if (!dentro(casa))
        return;
    // A mark already on the square is not checked for, so a duplicate is appended. marca keeps
    // reporting the first mark, and DesmarcarPeca removes one mark per call.
    m_marcas.append({casa, fStyle});
    alterar(casa);
}

void ModeloTabuleiro::DesmarcarPeca(int casa)
{
    for (int i = 0; i < m_marcas.size(); ++i)
        if (m_marcas[i].casa == casa) {
            m_marcas.remove(i);
            alterar(casa);
            return;
        }
}

int ModeloTabuleiro::marca(int casa) const
{
    for (const Marca &m : m_marcas)
        if (m.casa == casa)
            return m.estilo;
    return -1;
}

void ModeloTabuleiro::Zerar()
{
    for (Casa &c : m_casas)
        c = Casa();
    m_marcas.clear();
    m_selecionada = m_alvo = m_recusada = -1;
    m_ultimaOrigem = m_ultimoDestino = -1;
    alterar(-1);
}

void ModeloTabuleiro::alterar(int casa)
{
    if (aoAlterar)
        aoAlterar(casa);
}

void ModeloTabuleiro::bipe()
{
    if (aoBipe)
        aoBipe();
}

void ModeloTabuleiro::esquecerUltimoLance()
{
    const int o = m_ultimaOrigem, d = m_ultimoDestino;
    // The squares are cleared before the redraw calls, so those squares are drawn without the
    // last-move highlight.
    m_ultimaOrigem = m_ultimoDestino = -1;
    alterar(o);
    alterar(d);
}

void ModeloTabuleiro::moverPeca(int origem, int destino)
{
    // There is no bounds check here; the callers check both squares with dentro. The tag moves
    // together with the piece.
    m_casas[destino] = m_casas[origem];
    m_casas[origem] = Casa();
    esquecerUltimoLance();
    m_ultimaOrigem = origem;
    m_ultimoDestino = destino;
    alterar(origem);
    alterar(destino);
}

void ModeloTabuleiro::pressionar(int casa)
{
    // A refused or targeted square left by the previous gesture is painted normally again before
    // this press is handled.
    if (m_recusada >= 0 || m_alvo >= 0) {
        const int r = m_recusada, a = m_alvo;
        m_recusada = m_alvo = -1;
        alterar(r);
        alterar(a);
    }
    if (m_ocupado || !dentro(casa))
        return;
    if (casa == m_selecionada) {
        m_selecionada = -1;
        alterar(casa);
        return;
    }
    if (m_selecionada >= 0) {
        // Click-click: the second press acts as the pointer reaching the target.
        apontar(casa);
        return;
    }
    if (!m_casas[casa].img) {
        bipe();
        return;
    }
    // Without a host the press is approved; the host may set aprovar to false to refuse the
    // selection.
    bool aprovar = true;
    if (m_anfitriao)
        m_anfitriao->Clique(casa, m_casas[casa].img, aprovar);
    if (aprovar) {
        esquecerUltimoLance();
        m_selecionada = casa;
    } else {
        m_recusada = casa;
        bipe();
    }
    alterar(casa);
}

void ModeloTabuleiro::apontar(int casa)
{
    if (m_ocupado || m_selecionada < 0 || !dentro(casa))
        return;
    if (casa == m_selecionada) {
        const int a = m_alvo;
        m_alvo = -1;
        alterar(a);
        return;
    }
    // Movendo is raised only when the target changes. Its verdict, kept in m_permitido, is what
    // soltar acts on.
    if (casa != m_alvo) {
        const int anterior = m_alvo;
        m_permitido = true;
        int nimg = m_casas[m_selecionada].img;
        if (m_anfitriao)
            m_anfitriao->Movendo(m_selecionada, casa, nimg, m_permitido);
        m_alvo = casa;
        alterar(anterior);
        alterar(casa);
    }
}

void ModeloTabuleiro::soltar()
{
    if (m_ocupado || m_selecionada < 0 || m_alvo < 0)
        return;
    const int origem = m_selecionada, destino = m_alvo;
    int selecionar = -1;
    bool moveu = false;
    if (m_permitido) {
        int nimg = m_casas[origem].img;
        // The model is busy while the host handles Movimento, so any input calls the host makes
        // are ignored. The value of selecionar decides the outcome: -1 makes the move, a square
        // (>= 0) makes the move and then selects that square, and anything below -1 drops the
        // move.
        m_ocupado = true;
        if (m_anfitriao)
            m_anfitriao->Movimento(origem, destino, nimg, selecionar);
        m_ocupado = false;
        if (selecionar >= -1) {
            moverPeca(origem, destino);
            moveu = true;
        }
    } else {
        m_recusada = destino; // stays painted as refused until the next press
        if (m_anfitriao)
            m_anfitriao->MovimentoRecusado(origem, destino);
    }
    m_selecionada = -1;
    m_alvo = -1;
    alterar(origem);
    alterar(destino);
    if (moveu) {
        int nimg = m_casas[destino].img;
        m_ocupado = true;
        if (m_anfitriao)
            m_anfitriao->Movimentado(origem, destino, nimg);
        m_ocupado = false;
        if (selecionar >= 0)
            SelecionarPeca(selecionar);
    }
}

void ModeloTabuleiro::SelecionarPeca(int casa)
{
    // Busy is lowered so that a callback such as Movimentado can select a piece. The caller's
    // value is restored afterwards.
    const bool ocupado = m_ocupado;
    m_ocupado = false;
    pressionar(casa);
    m_ocupado = ocupado;
}

void ModeloTabuleiro::Simular(int origem, int destino, bool realizarEvento)
{
    if (!dentro(origem) || !dentro(destino) || origem == destino)
        return;
    const int anterior = m_selecionada;
    // The selection and target are set so the drawing shows the move while the host sees its
    // events.
    m_selecionada = origem;
    m_alvo = destino;
    alterar(anterior);
    const bool ocupado = m_ocupado;
    m_ocupado = true;
    if (realizarEvento && m_anfitriao) {
        bool permitido = true;
        int nimg = m_casas[origem].img;
        m_anfitriao->Movendo(origem, destino, nimg, permitido);
        int selecionar = -1;
        // The code is read again so that Movimento gets the square's code and not whatever Movendo
        // wrote into nimg.
        nimg = m_casas[origem].img;
        m_anfitriao->Movimento(origem, destino, nimg, selecionar);
    }
    // The move is made whatever the host answered.
    moverPeca(origem, destino);
    m_selecionada = -1;
    m_alvo = -1;
    if (realizarEvento && m_anfitriao) {
        int nimg = m_casas[destino].img;
        m_anfitriao->Movimentado(origem, destino, nimg);
    }
    m_ocupado = ocupado;
}

} // namespace marapa::regras
