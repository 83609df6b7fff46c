/*
 * Builds the move-list text of a legal chess move with Portuguese piece letters. It scans the
 * legal moves from the position before the move to decide disambiguation, and plays the move on a
 * copy to detect check.
 */
#include "boardgames/regras/notacaoxadrez.h"

#include "boardgames/regras/casa.h"

namespace marapa::regras::notacaoxadrez {

QString entrada(const PosicaoXadrez &antes, const LanceXadrez &lance)
{
    using namespace pecaxadrez;
    const Casa origem = Casa::deIndice(lance.origem);
    const Casa destino = Casa::deIndice(lance.destino);
    const quint8 p = antes.peca(lance.origem);
    const TipoPeca t = tipo(p);
    QString s;
    if (lance.roque()) {
        s = lance.formaLonga();
    } else if (t == TipoPeca::Peao) {
        // A pawn that changes column is capturing, so its origin column and "x" come first, as in
        // "exd5".
        if (origem.coluna() != destino.coluna())
            s = QChar(QLatin1Char(char('a' + origem.coluna() - 1))) + QStringLiteral("x");
        s += destino.nomeXadrez();
        if (lance.tipo == LanceXadrez::EnPassant)
            s += QStringLiteral("ep");
        if (lance.promocao != TipoPeca::Nenhum)
            s += QLatin1Char('=') + letra(lance.promocao);
    } else {
        s = letra(t);
        if (t != TipoPeca::Rei) {
            bool outra = false, mesmaColuna = false, mesmaLinha = false;
            // Another legal move from a different square, by a piece with the same code, to the
            // same destination forces a qualifier. For example, knights on b1 and f3 reaching d2
            // differ in column, which gives "Cbd2".
            for (const LanceXadrez &l : antes.lancesLegais()) {
                if (l.destino != lance.destino || l.origem == lance.origem ||
                    antes.peca(l.origem) != p)
                    continue;
                outra = true;
                const Casa c = Casa::deIndice(l.origem);
                mesmaColuna |= c.coluna() == origem.coluna();
                mesmaLinha |= c.linha() == origem.linha();
            }
            if (outra && !mesmaColuna)
                s += origem.nomeXadrez().left(1);
            else if (outra && !mesmaLinha)
                s += origem.nomeXadrez().mid(1);
            else if (outra)
                s += origem.nomeXadrez();
        }
        // For pieces other than pawns, a capture is detected from an occupied destination.
        if (antes.peca(lance.destino))
            s += QLatin1Char('x');
        s += destino.nomeXadrez();
    }
    // The move is played on a copy, so antes is left unchanged.
    PosicaoXadrez depois = antes;
    depois.fazer(lance);
    if (depois.emXeque())
        s += QLatin1Char('+');
    return s;
}

} // namespace marapa::regras::notacaoxadrez
