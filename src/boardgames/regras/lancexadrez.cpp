/*
 * Writes a chess move as text: a long form with a dash or castling signs, and a joined coordinate
 * form with a lowercase promotion letter.
 */
#include "boardgames/regras/lancexadrez.h"

#include "boardgames/regras/casa.h"

namespace marapa::regras {

QString LanceXadrez::formaLonga() const
{
    // Castling is known by tipo alone, so its squares are never printed.
    if (tipo == RoqueMenor)
        return QStringLiteral("O-O");
    if (tipo == RoqueMaior)
        return QStringLiteral("O-O-O");
    return Casa::deIndice(origem).nomeXadrez() + QLatin1Char('-') +
           Casa::deIndice(destino).nomeXadrez();
}

QString LanceXadrez::coordenadas() const
{
    QString s = Casa::deIndice(origem).nomeXadrez() + Casa::deIndice(destino).nomeXadrez();
    switch (promocao) {
    case TipoPeca::Dama:
        s += QLatin1Char('q');
        break;
    case TipoPeca::Torre:
        s += QLatin1Char('r');
        break;
    case TipoPeca::Bispo:
        s += QLatin1Char('b');
        break;
    case TipoPeca::Cavalo:
        s += QLatin1Char('n');
        break;
    // Nenhum and any other type add nothing, so a plain move stays four characters, as in e2e4.
    default:
        break;
    }
    return s;
}

} // namespace marapa::regras
