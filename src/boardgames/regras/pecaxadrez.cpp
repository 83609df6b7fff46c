/*
 * Converts chess piece kinds and codes to the Portuguese words and letters used in board tags and
 * the move list, and reads a tag back into a piece code.
 */
#include "boardgames/regras/pecaxadrez.h"

namespace marapa::regras::pecaxadrez {

QString nome(TipoPeca tipo)
{
    switch (tipo) {
    case TipoPeca::Peao:
        return QStringLiteral("peão");
    case TipoPeca::Torre:
        return QStringLiteral("torre");
    case TipoPeca::Cavalo:
        return QStringLiteral("cavalo");
    case TipoPeca::Bispo:
        return QStringLiteral("bispo");
    case TipoPeca::Dama:
        return QStringLiteral("rainha");
    case TipoPeca::Rei:
        return QStringLiteral("rei");
    case TipoPeca::Nenhum:
        break;
    }
    return QStringLiteral("vazio");
}

QString tag(quint8 codigo)
{
    // Empty and out-of-range codes give an empty tag.
    const TipoPeca t = tipo(codigo);
    if (t == TipoPeca::Nenhum)
        return {};
    return nome(t) + QLatin1Char(':') +
           (lado(codigo) == Lado::Claro ? QStringLiteral("branco") : QStringLiteral("preto"));
}

quint8 deTag(const QString &tag)
{
    // The name is everything before the first ":" and the colour everything after it; both must
    // match exactly.
    const int dois = tag.indexOf(QLatin1Char(':'));
    if (dois < 0)
        return 0;
    const QString n = tag.left(dois);
    const QString cor = tag.mid(dois + 1);
    Lado l;
    if (cor == QLatin1String("branco"))
        l = Lado::Claro;
    else if (cor == QLatin1String("preto"))
        l = Lado::Escuro;
    else
        return 0;
    // Tries each kind from 1 to 6 against nome. For example, "torre:preto" matches Torre (2) and,
    // being dark, returns 2 + 6 = 8.
    for (int t = 1; t <= 6; ++t)
        if (nome(TipoPeca(t)) == n)
            return codigo(TipoPeca(t), l);
    return 0;
}

QString letra(TipoPeca tipo)
{
    switch (tipo) {
    case TipoPeca::Rei:
        return QStringLiteral("R");
    case TipoPeca::Dama:
        return QStringLiteral("D");
    case TipoPeca::Torre:
        return QStringLiteral("T");
    case TipoPeca::Bispo:
        return QStringLiteral("B");
    case TipoPeca::Cavalo:
        return QStringLiteral("C");
    default:
        return {};
    }
}

} // namespace marapa::regras::pecaxadrez
