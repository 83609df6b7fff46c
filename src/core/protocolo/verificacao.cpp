/*
 * Builds and checks the verification field of chess and draughts move lines. ValorVerificacao()
 * reduces a move's numbers to one weighted value. MontarVerificacao() spells that value as a
 * random string of characters whose codes add up to it, and ConferirVerificacao() checks such a
 * string against a value. LinhaLanceXadrez() and LinhaLanceDamas() chain these steps: the table is
 * read with Val(), a negative time becomes 0, and the field is followed by the numbers written by
 * Str().
 */
#include "core/protocolo/verificacao.h"

#include "core/protocolo/numeros.h"

#include <algorithm>

namespace marapa::protocolo {
namespace {

constexpr char16_t kDoisPontos = u':';

/// (a * peso) mod Modulo, in 0 .. Modulo - 1, for any a without overflow.
qint64 parcela(qint64 a, qint64 peso)
{
    // In C++, % keeps the sign of a, so Modulo is added before the second % to bring a negative
    // remainder into range. For a modulus of 7 and a = -3, r is -3, and the result is 4 before it
    // is weighted.
    const qint64 r = a % verificacao::Modulo;
    return ((r + verificacao::Modulo) % verificacao::Modulo) * peso % verificacao::Modulo;
}

} // namespace

int ValorVerificacao(qint64 mesa, qint64 tempo, qint64 origem, qint64 destino, qint64 resultado,
                     qint64 peca)
{
    using namespace verificacao;
    const qint64 soma = parcela(mesa, PesoMesa) + parcela(tempo, PesoTempo) +
                        parcela(origem, PesoOrigem) + parcela(destino, PesoDestino) +
                        parcela(resultado, PesoResultado) + parcela(peca, PesoPeca);
    return static_cast<int>(Base + soma % Modulo);
}

QString MontarVerificacao(int valor, QRandomGenerator *aleatorio)
{
    using namespace verificacao;
    if (valor < CodigoMinimo || valor == kDoisPontos)
        return {};
    QRandomGenerator *gerador = aleatorio ? aleatorio : QRandomGenerator::global();
    QString ficha;
    int restante = valor;
    // Characters are picked from the end backwards. Each code is random in CodigoMinimo ..
    // min(CodigoMaximo, restante - Margem), and picking stops once the remainder is at most
    // Limiar. That remainder becomes the first character, so the codes always sum to valor
    // exactly.
    while (restante > Limiar) {
        const int maximo = std::min(CodigoMaximo, restante - Margem);
        int codigo = gerador->bounded(CodigoMinimo, maximo + 1);
        // The remainder becomes the first character once it fits: never ':'.
        if (restante - codigo == kDoisPontos)
            codigo += codigo < maximo ? 1 : -1;
        ficha.prepend(QChar(codigo));
        restante -= codigo;
    }
    ficha.prepend(QChar(restante));
    return ficha;
}

bool ConferirVerificacao(QStringView ficha, int valor)
{
    using namespace verificacao;
    // A leading ':' is refused; MontarVerificacao() never puts one first.
    if (ficha.isEmpty() || ficha.size() > TamanhoMaximo || ficha.front() == kDoisPontos)
        return false;
    int soma = 0;
    for (QChar c : ficha) {
        if (c.unicode() < CodigoMinimo || c.unicode() > CodigoMaximo)
            return false;
        soma += c.unicode();
    }
    return soma == valor;
}

QString LinhaLanceXadrez(const QString &mesa, qint64 tempo, int origem, int destino, int peca,
                         int resultado, QRandomGenerator *aleatorio)
{
    tempo = std::max<qint64>(tempo, 0);
    const int valor = ValorVerificacao(Val(mesa), tempo, origem, destino, resultado, peca);
    return QStringLiteral("x! ") + mesa + QLatin1Char(' ') + MontarVerificacao(valor, aleatorio) +
           Str(tempo) + Str(origem) + Str(destino) + Str(peca) + Str(resultado);
}

QString LinhaLanceDamas(const QString &mesa, qint64 tempo, int origem, int destino,
                        QRandomGenerator *aleatorio)
{
    tempo = std::max<qint64>(tempo, 0);
    const int valor = ValorVerificacao(Val(mesa), tempo, origem, destino);
    return QStringLiteral("d! ") + mesa + QLatin1Char(' ') + MontarVerificacao(valor, aleatorio) +
           Str(tempo) + Str(origem) + Str(destino);
}

} // namespace marapa::protocolo
