/*
 * Writes and checks the record of the player's acceptance of the terms. gerar encodes "marapa "
 * plus a timestamp with the letter cipher under a key built from the version. valido takes it
 * apart with decodificarInteiro, its own decoder, and passes it only when the stored version
 * matches, the prefix is present and the rest is a real date in the fixed format. gravar and
 * aceito tie these to the Termos section of the settings.
 */
#include "config/registrotermos.h"

#include "ciphers/letras.h"
#include "ciphers/parametrosletras.h"
#include "ciphers/rsa.h"
#include "core/protocolo/codificacao.h"
#include "platform/configuracoes.h"

#include <QRegularExpression>

namespace marapa::config {

namespace {

const QString kSecao = QStringLiteral("Termos");
const QString kConcordancia = QStringLiteral("Concordancia");
const QString kVersao = QStringLiteral("Versao");
const QString kPalavra = QStringLiteral("trmo");
const QString kPrefixo = QStringLiteral("marapa ");
const QString kFormato = QStringLiteral("dd/MM/yyyy HH:mm:ss");
constexpr int kLetrasPorBloco = 6;

} // namespace

QString RegistroTermos::chave(const Versao &versao)
{
    // For version 1.4.2 this gives "trmo 1 4 2".
    return kPalavra +
           QStringLiteral(" %1 %2 %3").arg(versao.maior).arg(versao.menor).arg(versao.revisao);
}

QString RegistroTermos::gerar(const QDateTime &quando, const Versao &versao)
{
    const QString texto = kPrefixo + quando.toString(kFormato);
    // If the encoding fails, an empty record is stored.
    return cifras::CodificarLetras(texto, chave(versao)).value_or(QString());
}

std::optional<QString> RegistroTermos::decodificarInteiro(const QString &letras,
                                                          const QString &chave)
{
    const QByteArray k = protocolo::codificar(chave);
    // Each block is six letters, so a record whose length is not a multiple of 6 is rejected, and
    // so is an empty key.
    if (k.isEmpty() || letras.size() % kLetrasPorBloco != 0)
        return std::nullopt;
    QByteArray texto;
    // Key bytes cycle: block n uses key byte n modulo the key length.
    for (int i = 0, indice = 0; i < letras.size();
         i += kLetrasPorBloco, indice = (indice + 1) % k.size()) {
        qint64 c = 0;
        // The letters are read from last to first, so the first letter is the least significant
        // base-26 digit; "baaaaa" gives 1.
        for (int j = kLetrasPorBloco - 1; j >= 0; --j) {
            const char16_t letra = letras[i + j].unicode();
            if (letra < u'a' || letra > u'z')
                return std::nullopt;
            c = c * 26 + (letra - u'a');
        }
        // A block must stand for a value below the modulus before it is decrypted.
        if (c >= cifras::ModuloLetras)
            return std::nullopt;
        const qint64 m = cifras::RSA::PotenciaModular(c, cifras::ExpoenteDecodificarLetras,
                                                      cifras::ModuloLetras);
        // The decrypted value must fit in 16 bits; its low byte and then its high byte, each XORed
        // with the same key byte, become two characters.
        if (m > 0xFFFF)
            return std::nullopt;
        const quint8 codigoChave = static_cast<quint8>(k[indice]);
        texto.append(static_cast<char>(static_cast<quint8>(m & 0xFF) ^ codigoChave));
        texto.append(static_cast<char>(static_cast<quint8>(m >> 8) ^ codigoChave));
    }
    return protocolo::decodificar(texto);
}

bool RegistroTermos::valido(const QString &registro, const QString &versaoGravada,
                            const Versao &versao)
{
    if (versaoGravada != versao.texto())
        return false;
    const std::optional<QString> texto = decodificarInteiro(registro, chave(versao));
    if (!texto || !texto->startsWith(kPrefixo))
        return false;
    // The pattern demands exactly two-digit fields and a four-digit year; fromString then rejects
    // impossible dates such as 31/02/2000.
    static const QRegularExpression forma(
        QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    const QString data = texto->mid(kPrefixo.size());
    if (!forma.match(data).hasMatch())
        return false;
    return QDateTime::fromString(data, kFormato).isValid();
}

void RegistroTermos::gravar(plataforma::Configuracoes &config, const QDateTime &quando,
                            const Versao &versao)
{
    config.gravar(kSecao, kConcordancia, gerar(quando, versao));
    config.gravar(kSecao, kVersao, versao.texto());
    // Both values are flushed together, after the second write.
    config.sincronizar();
}

bool RegistroTermos::aceito(const plataforma::Configuracoes &config, const Versao &versao)
{
    // A missing record reads as "nada", whose four letters are not a whole block, so it fails
    // decoding.
    return valido(config.ler(kSecao, kConcordancia, QStringLiteral("nada")),
                  config.ler(kSecao, kVersao), versao);
}

} // namespace marapa::config
