/*
 * Drives a chess game through the board's event callbacks. Movendo and Movimento decide each local
 * move on m_posicao before the board changes. efeitosNoTabuleiro moves a castling rook, removes an
 * en passant pawn and records captures. registrar then plays the move, writes the list and
 * history, marks checking pieces and detects draws. A local promotion waits in m_promocao until
 * EscolherPromocao. Server moves enter through Movimentar with m_daServidor set and are never
 * refused.
 */
#include "boardgames/regras/logicaxadrez.h"

#include "boardgames/regras/casa.h"
#include "boardgames/regras/notacaoxadrez.h"

namespace marapa::regras {

using namespace pecaxadrez;

namespace {

TipoPeca tipoDoNumero(int peca)
{
    static const TipoPeca tipos[] = {TipoPeca::Nenhum, TipoPeca::Cavalo, TipoPeca::Bispo,
                                     TipoPeca::Torre, TipoPeca::Dama};
    // Maps the server's piece numbers 1..4 back to types; 0 or anything out of range means no
    // promotion.
    return peca >= 1 && peca <= 4 ? tipos[peca] : TipoPeca::Nenhum;
}

} // namespace

LogicaXadrez::LogicaXadrez(ModeloTabuleiro *tabuleiro, QObject *parent)
    : QObject(parent), m_tabuleiro(tabuleiro)
{
    m_tabuleiro->setAnfitriao(this);
}

int LogicaXadrez::numeroPeca(TipoPeca tipo)
{
    switch (tipo) {
    case TipoPeca::Cavalo:
        return 1;
    case TipoPeca::Bispo:
        return 2;
    case TipoPeca::Torre:
        return 3;
    case TipoPeca::Dama:
        return 4;
    default:
        return 0;
    }
}

void LogicaXadrez::IniciarTabuleiro()
{
    definirPosicao(PosicaoXadrez::inicial());
}

void LogicaXadrez::definirPosicao(const PosicaoXadrez &posicao)
{
    m_posicao = posicao;
    m_inicio = posicao;
    m_historico.clear();
    m_mate = m_empate = false;
    m_promocao = {};
    m_marcadas.clear();
    m_capturadas.clear();
    m_lista.limpar();
    m_ultimoLance.clear();
    m_tabuleiro->Zerar();
    // The board is always 8x8 here, and each piece gets its "name:colour" tag from tag().
    m_tabuleiro->setTamanho(8);
    for (int c = 0; c < 64; ++c)
        if (const quint8 p = posicao.peca(c))
            m_tabuleiro->ColocarNaCasa(c, p, tag(p));
    Q_EMIT listaAlterada();
    Q_EMIT vezAlterada(vez());
}

bool LogicaXadrez::podeJogar() const
{
    return !m_observando && !m_mate && !m_empate && !promocaoPendente() && vez() == m_jogador;
}

int LogicaXadrez::flagResultado() const
{
    // A stored draw comes first, then a checkmate on the position with its winner. Only then comes
    // the server's mate notice, which counts for the local player's side.
    if (m_empate)
        return 1;
    const Resultado r = m_posicao.resultado();
    if (r.razao() == Resultado::Razao::XequeMate)
        return r.tipo() == Resultado::Tipo::VitoriaClaras ? 2 : 3;
    if (m_mate)
        return m_jogador == Lado::Claro ? 2 : 3;
    return 0;
}

void LogicaXadrez::Clique(int origem, int nimg, bool &aprovar)
{
    // The picture must match the position's piece on that square and be of the local player's
    // colour.
    aprovar = podeJogar() && nimg == m_posicao.peca(origem) && lado(quint8(nimg)) == m_jogador;
}

void LogicaXadrez::Movendo(int origem, int destino, int &nimg, bool &selecionar)
{
    if (m_daServidor)
        return; // answers are ignored for server moves
    // A move that would leave the king in check is let through to Movimento, which refuses
    // it with the beep.
    selecionar =
        podeJogar() && (m_posicao.temLance(origem, destino) || m_posicao.expoeRei(origem, destino));
}

void LogicaXadrez::Movimento(int origem, int destino, int &nimg, int &selecionarPeca)
{
    if (m_daServidor) {
        // Always carried out: the generator's move when it has one, else the move as the
        // pieces show it.
        if (promocaoPendente())
            EscolherPromocao(3);
        // Any pending local promotion was finished as a queen above. The server's number picks the
        // promotion piece, and classificar types the move from its squares when procurar finds
        // none.
        const TipoPeca promo = tipoDoNumero(m_pecaServidor);
        LanceXadrez lance = m_posicao.procurar(origem, destino, promo);
        if (lance.nulo())
            lance = m_posicao.classificar(origem, destino, promo);
        efeitosNoTabuleiro(lance);
        registrar(lance, false);
        return;
    }
    if (!podeJogar()) {
        selecionarPeca = -2;
        return;
    }
    // Decide on the generator first; nothing on the board changes for a refused move.
    const LanceXadrez lance = m_posicao.procurar(origem, destino);
    // A move the generator lacks, including one that exposes the king, is refused with the beep.
    if (lance.nulo()) {
        selecionarPeca = -2;
        Q_EMIT bipe();
        return;
    }
    efeitosNoTabuleiro(lance);
    // The pawn is moved as a pawn, and registrar waits for EscolherPromocao. Meanwhile podeJogar
    // is false.
    if (lance.promocao != TipoPeca::Nenhum) {
        m_promocao = lance;
        Q_EMIT bipe();
        Q_EMIT promocaoPedida(vez());
        return;
    }
    registrar(lance, true);
}

void LogicaXadrez::Movimentado(int origem, int destino, int &nimg) {}

void LogicaXadrez::desmarcar()
{
    for (int c : qAsConst(m_marcadas))
        m_tabuleiro->DesmarcarPeca(c);
    m_marcadas.clear();
}

void LogicaXadrez::efeitosNoTabuleiro(const LanceXadrez &lance)
{
    // Runs inside Movimento, before the board moves the piece from origin to destination.
    desmarcar();
    const int o = lance.origem, d = lance.destino;
    switch (lance.tipo) {
    case LanceXadrez::RoqueMenor:
    case LanceXadrez::RoqueMaior: {
        // The king's destination fixes the rook squares. O-O to g1 (6) moves the rook from h1 (7)
        // to f1 (5); O-O-O to c1 (2) moves it from a1 (0) to d1 (3).
        const int de = lance.tipo == LanceXadrez::RoqueMenor ? d + 1 : d - 2;
        const int para = lance.tipo == LanceXadrez::RoqueMenor ? d - 1 : d + 1;
        m_tabuleiro->ColocarNaCasa(para, m_tabuleiro->PecaImg(de), m_tabuleiro->PecaTag(de));
        m_tabuleiro->ColocarNaCasa(de, 0);
        break;
    }
    case LanceXadrez::EnPassant: {
        // The taken pawn stands beside the origin on the destination's file: e5 (36) to d6 (43)
        // gives 43 - 8 = 35, d5.
        const int atras = d + (d > o ? -8 : 8);
        if (m_tabuleiro->PecaImg(atras) > 0)
            m_capturadas.append(m_tabuleiro->PecaImg(atras));
        Q_EMIT pecaCapturada(m_tabuleiro->PecaImg(atras));
        m_tabuleiro->ColocarNaCasa(atras, 0);
        break;
    }
    default:
        if (m_tabuleiro->PecaImg(d) > 0) {
            m_capturadas.append(m_tabuleiro->PecaImg(d));
            Q_EMIT pecaCapturada(m_tabuleiro->PecaImg(d));
        }
        break;
    }
    // A promotion chosen already (server moves) changes the piece before the board moves it.
    if (lance.promocao != TipoPeca::Nenhum && m_daServidor) {
        const quint8 nova = codigo(lance.promocao, vez());
        m_tabuleiro->ColocarNaCasa(o, nova, tag(nova));
    }
}

void LogicaXadrez::registrar(const LanceXadrez &lance, bool local)
{
    const Lado quem = vez();
    // The notation needs the position before the move, and quem is the side that moved, so both
    // are taken before fazer.
    const QString entrada = notacaoxadrez::entrada(m_posicao, lance);
    m_posicao.fazer(lance);
    m_historico.append(lance);
    m_ultimoLance = lance.formaLonga();
    m_lista.adicionar(quem, entrada);
    Q_EMIT listaAlterada();

    if (m_posicao.emXeque()) {
        // After fazer the side to move is the defender; the marked squares hold quem's pieces
        // attacking its king.
        m_marcadas = m_posicao.atacantes(m_posicao.casaRei(vez()), quem);
        for (int c : qAsConst(m_marcadas))
            m_tabuleiro->MarcarPeca(c, 0);
        Q_EMIT xeque();
    }
    Q_EMIT vezAlterada(vez());

    const Resultado r = m_posicao.resultado();
    if (r.empate()) {
        m_empate = true;
        Q_EMIT empateDetectado(r.texto());
    }
    // The flag is computed after the move, so a mate or draw the move causes is included.
    if (local)
        Q_EMIT lanceLocal(Casa::codigoDeIndice(lance.origem), Casa::codigoDeIndice(lance.destino),
                          numeroPeca(lance.promocao), flagResultado());
}

void LogicaXadrez::EscolherPromocao(int k)
{
    if (!promocaoPendente() || k < 0 || k > 3)
        return;
    static const TipoPeca tipos[] = {TipoPeca::Cavalo, TipoPeca::Bispo, TipoPeca::Torre,
                                     TipoPeca::Dama};
    LanceXadrez lance = m_promocao;
    lance.promocao = tipos[k];
    // m_promocao is cleared before registrar so no promotion counts as pending. The pawn already
    // stands on the destination.
    m_promocao = {};
    const quint8 nova = codigo(lance.promocao, vez());
    m_tabuleiro->ColocarNaCasa(lance.destino, nova, tag(nova));
    Q_EMIT promocaoConcluida();
    registrar(lance, true);
    // Only the player whose turn it now is may use the board; a watcher never.
    m_tabuleiro->setLigado(!m_observando && vez() == m_jogador);
}

void LogicaXadrez::Movimentar(int origemCodigo, int destinoCodigo, int peca)
{
    const int o = Casa::indiceDeCodigo(origemCodigo);
    const int d = Casa::indiceDeCodigo(destinoCodigo);
    if (o < 0 || d < 0 || o == d)
        return;
    m_daServidor = true;
    // Movimento reads m_pecaServidor during Simular, and it is reset afterwards so it never
    // carries over to the next move.
    m_pecaServidor = peca;
    m_tabuleiro->Simular(o, d, true);
    m_daServidor = false;
    m_pecaServidor = 0;
}

} // namespace marapa::regras
