/*
 * Reads and referees move lines for a table. ler checks the field count and the numeric form, then
 * compares the sent token with ValorVerificacao over the parsed values. julgar picks chess or
 * draughts by the variant's comPeca flag. A chess move is matched against the legal move for its
 * squares and promotion and played whole. Draughts captures arrive one jump at a time and collect
 * in mesa.emCurso until they make up a full legal capture.
 */
#include "arbitro.h"

#include "boardgames/regras/casa.h"
#include "boardgames/regras/regrasdamas.h"
#include "boardgames/regras/regrasxadrez.h"
#include "core/protocolo/numeros.h"
#include "core/protocolo/verificacao.h"
#include "mesajogo.h"

#include <QRegularExpression>

namespace marapa::servidor::arbitro {
namespace {

using regras::TipoPeca;

bool numeroNatural(const QString &texto)
{
    // One to nine digits only, so the value fits an int and no sign or blank gets through.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    return re.match(texto).hasMatch();
}

/// The promotion piece of the chess line: 1 knight, 2 bishop, 3 rook, 4 queen.
TipoPeca pecaPromocao(int peca)
{
    switch (peca) {
    case 1:
        return TipoPeca::Cavalo;
    case 2:
        return TipoPeca::Bispo;
    case 3:
        return TipoPeca::Torre;
    case 4:
        return TipoPeca::Dama;
    default:
        return TipoPeca::Nenhum;
    }
}

Veredito julgarXadrez(Mesa &mesa, int origem, int destino, int peca)
{
    auto *xadrez = static_cast<regras::RegrasXadrez *>(mesa.regras.get());
    // Square codes become board indices; a negative index means the code names no square.
    const int o = regras::Casa::indiceDeCodigo(origem);
    const int d = regras::Casa::indiceDeCodigo(destino);
    if (o < 0 || d < 0 || peca < 0 || peca > 4)
        return Veredito::Invalido;
    // The piece must be named exactly when the move promotes.
    const regras::LanceXadrez legal = xadrez->posicaoAtual().procurar(o, d, pecaPromocao(peca));
    // A promotion must name a piece from 1 to 4 and any other move must send 0: a pawn reaching
    // the last rank with peca 0, or a knight move with peca 4, is refused.
    if (legal.nulo() || (legal.promocao != TipoPeca::Nenhum) != (peca != 0))
        return Veredito::Invalido;
    regras::Lance lance;
    lance.origem = o;
    lance.destino = d;
    lance.promocao = legal.promocao;
    // The move is built from the legal match, so the promotion played is the one the rules
    // returned.
    return xadrez->fazerLance(lance) ? Veredito::Completo : Veredito::Invalido;
}

/// Whether the jumps entered so far are the beginning of the legal move `l`.
bool comecaCom(const regras::LanceDamas &l, const QVector<Mesa::Passo> &passos)
{
    // A plain move is a single step from its origin to its destination. A capture matches while
    // every landing so far equals the path square at the same position and the steps do not
    // outnumber its captures.
    if (passos.isEmpty() || l.origem != passos.front().origem)
        return false;
    if (!l.captura())
        return passos.size() == 1 && l.destino == passos.front().destino;
    if (passos.size() > l.nCapturas)
        return false;
    for (int i = 0; i < passos.size(); ++i) {
        if (l.caminho[i] != passos[i].destino)
            return false;
    }
    return true;
}

Veredito julgarDamas(Mesa &mesa, int origem, int destino)
{
    auto *damas = static_cast<regras::RegrasDamas *>(mesa.regras.get());
    // Draughts squares are plain indices from 0 to tamanho squared minus one, for example 0 to 63
    // on the 8 board.
    const int n = damas->tamanho() * damas->tamanho();
    if (origem < 0 || origem >= n || destino < 0 || destino >= n)
        return Veredito::Invalido;
    // Each jump starts where the previous one landed.
    if (!mesa.emCurso.isEmpty() && mesa.emCurso.back().destino != origem)
        return Veredito::Invalido;
    // The jump is tried on a copy, so a refused jump leaves emCurso as it was.
    QVector<Mesa::Passo> passos = mesa.emCurso;
    passos.append({origem, destino, 0, 0});
    // Every jump path is listed, so a player may follow any of the longest captures.
    const QVector<regras::LanceDamas> legais = damas->posicaoAtual().lancesLegais(false);
    bool prefixo = false;
    for (const regras::LanceDamas &l : legais) {
        if (!comecaCom(l, passos))
            continue;
        prefixo = true;
        const int passosDoLance = l.captura() ? l.nCapturas : 1;
        // Once the steps reach a legal move's full length, the move is played and emCurso emptied;
        // the first legal move in the list complete at this length is the one played.
        if (passos.size() == passosDoLance) {
            mesa.emCurso.clear();
            return damas->fazerLance(regras::RegrasDamas::paraLance(l)) ? Veredito::Completo
                                                                        : Veredito::Invalido;
        }
    }
    // A jump that only begins some legal capture, such as the first jump of a triple capture, is
    // kept and answered Parcial.
    if (!prefixo)
        return Veredito::Invalido;
    mesa.emCurso = passos;
    return Veredito::Parcial;
}

} // namespace

LinhaLance ler(const Mesa &mesa, const protocolo::Argumentos &a)
{
    LinhaLance l;
    // Chess lines carry the piece and a result as well, seven arguments against five; a wrong
    // count returns l with valida false.
    const int campos = mesa.variante->comPeca ? 7 : 5;
    if (a.quantidade() != campos)
        return l;
    // Only the fields from a[3] on are held to this form; a[1] and the token in a[2] are not.
    for (int i = 3; i <= campos; ++i) {
        if (!numeroNatural(a[i]))
            return l;
    }
    l.tempo = protocolo::Val(a[3]);
    l.origem = static_cast<int>(protocolo::Val(a[4]));
    l.destino = static_cast<int>(protocolo::Val(a[5]));
    qint64 resultado = 0;
    if (mesa.variante->comPeca) {
        l.peca = static_cast<int>(protocolo::Val(a[6]));
        resultado = protocolo::Val(a[7]);
    }
    // Draughts lines leave peca and the result at zero, so the token covers only a[1], time and
    // squares.
    const int valor = protocolo::ValorVerificacao(protocolo::Val(a[1]), l.tempo, l.origem,
                                                  l.destino, resultado, l.peca);
    l.valida = protocolo::ConferirVerificacao(a[2], valor);
    return l;
}

Veredito julgar(Mesa &mesa, int origem, int destino, int peca)
{
    // A table whose rules were never created, or were reset, refuses every move.
    if (!mesa.regras)
        return Veredito::Invalido;
    return mesa.variante->comPeca ? julgarXadrez(mesa, origem, destino, peca)
                                  : julgarDamas(mesa, origem, destino);
}

} // namespace marapa::servidor::arbitro
