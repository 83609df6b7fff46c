#include "ciphers/chaveletras.h"

#include "ciphers/letras.h"
#include "ciphers/parametrosletras.h"
#include "core/protocolo/codificacao.h"

#include <QRandomGenerator>

namespace marapa::cifras {

namespace {

/// Draws tried before giving up. A key of eight or nine digits cycles over many blocks, so a
/// text only defeats every draw when its blocks close on nearly every digit in every place.
constexpr int TentativasChave = 500;

static_assert(NumeroChaveMaximo * FatorChaveLetras <= 0x7fffffff);

} // namespace

QString ChaveDoNumero(qint64 numero)
{
    // A number from the wire can be anything: the product wraps around in 64 bits instead of
    // overflowing (such a key simply decodes nothing).
    return QString::number(
        static_cast<qint64>(static_cast<quint64>(numero) * static_cast<quint64>(FatorChaveLetras)));
}

bool ChaveServe(const QString &texto, const QString &chave)
{
    if (!protocolo::representavel(texto))
        return false;
    const auto letras = CodificarLetras(texto, chave);
    if (!letras)
        return false;
    const auto volta = DecodificarLetras(*letras, chave);
    if (!volta)
        return false;
    return *volta == texto || (texto.size() % 2 == 1 && *volta == texto + QLatin1Char(' '));
}

std::optional<qint64> EscolherNumeroChave(const QString &texto, QRandomGenerator &gerador)
{
    for (int i = 0; i < TentativasChave; ++i) {
        const qint64 numero =
            static_cast<qint64>(gerador.bounded(static_cast<quint32>(NumeroChaveMaximo))) + 1;
        if (ChaveServe(texto, ChaveDoNumero(numero)))
            return numero;
    }
    return std::nullopt;
}

} // namespace marapa::cifras
