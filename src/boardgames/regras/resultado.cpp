/*
 * Builds a win result from the winning side, and picks the text shown for a result. A given text
 * comes first, then a fixed message for mate, stalemate or insufficient material, and otherwise an
 * empty string.
 */
#include "boardgames/regras/resultado.h"

namespace marapa::regras {

Resultado Resultado::vitoria(Lado vencedor, Razao razao, QString texto)
{
    return Resultado(vencedor == Lado::Claro ? Tipo::VitoriaClaras : Tipo::VitoriaEscuras, razao,
                     std::move(texto));
}

QString Resultado::texto() const
{
    if (!m_texto.isEmpty())
        return m_texto;
    switch (m_razao) {
    case Razao::Afogamento:
        return QStringLiteral("Empate por impossibilidade de movimentação!");
    case Razao::MaterialInsuficiente:
        return QStringLiteral("Empate por ausência de peças para mate!");
    case Razao::XequeMate:
        return QStringLiteral("Xeque mate!");
    default:
        return {};
    }
}

} // namespace marapa::regras
