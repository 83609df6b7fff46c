/*
 * Implements the letter code. CodificarLetras turns byte pairs into six-letter groups by a modular
 * power, and DecodificarLetras reads each group back into bytes with the inverse exponent; both
 * use the key characters in turn, one per pair.
 */
#include "ciphers/letras.h"

#include "ciphers/parametrosletras.h"
#include "ciphers/rsa.h"
#include "core/protocolo/codificacao.h"

namespace marapa::cifras {

namespace {

constexpr int LetrasPorBloco = 6;
constexpr int Base = 26;

} // namespace

std::optional<QString> CodificarLetras(const QString &texto, const QString &chave)
{
    const QByteArray k = protocolo::codificar(chave);
    if (k.isEmpty())
        return std::nullopt;
    QByteArray t = protocolo::codificar(texto);
    if (t.size() % 2 == 1)
        t.append(' ');
    QString letras;
    letras.reserve(t.size() / 2 * LetrasPorBloco);
    for (int i = 0, indice = 0; i < t.size(); i += 2, indice = (indice + 1) % k.size()) {
        const int codigoChave = static_cast<quint8>(k[indice]);
        // For example, 'A' (65) and 'B' (66) with key code 1 give x = 64 + 256 × 67 = 17216, which
        // is below the modulus.
        const qint64 x = (static_cast<quint8>(t[i]) ^ codigoChave) +
                         256 * (static_cast<quint8>(t[i + 1]) ^ codigoChave);
        qint64 c = RSA::PotenciaModular(x, ExpoenteCodificarLetras, ModuloLetras);
        for (int j = 0; j < LetrasPorBloco; ++j, c /= Base)
            letras.append(QChar(u'a' + static_cast<int>(c % Base)));
    }
    return letras;
}

std::optional<QString> DecodificarLetras(const QString &letras, const QString &chave)
{
    const QByteArray k = protocolo::codificar(chave);
    if (k.isEmpty() || letras.size() % LetrasPorBloco != 0)
        return std::nullopt;
    QByteArray texto;
    for (int i = 0, indice = 0; i < letras.size();
         i += LetrasPorBloco, indice = (indice + 1) % k.size()) {
        qint64 c = 0;
        // The letters are read from the last one back because encoding wrote the lowest digit
        // first.
        for (int j = LetrasPorBloco - 1; j >= 0; --j) {
            const char16_t letra = letras[i + j].unicode();
            if (letra < u'a' || letra > u'z')
                return std::nullopt;
            c = c * Base + (letra - u'a');
        }
        const quint8 codigoChave = static_cast<quint8>(k[indice]);
        // Six letters can exceed the modulus, but PotenciaModular reduces c first. A group not
        // made by CodificarLetras can decode to a value above 65535 and so give three bytes.
        for (qint64 m = RSA::PotenciaModular(c, ExpoenteDecodificarLetras, ModuloLetras); m > 0;
             m /= 256)
            texto.append(static_cast<char>(static_cast<quint8>(m % 256) ^ codigoChave));
    }
    return protocolo::decodificar(texto);
}

} // namespace marapa::cifras
