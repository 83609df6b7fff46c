/*
 * Builds and parses the direct-chat proposal carried in a private message, and converts the chat's
 * text to and from bytes through the protocol encoding. lerProposta refuses any part it cannot
 * read, and textoProposta writes an IP literal and a decimal port in the layout lerProposta reads.
 * The log line format is independent of both.
 */
#include "messaging/conversadireta.h"

#include "core/protocolo/codificacao.h"

namespace marapa::mensagens {

namespace {
const QChar kInicio(1);
const QChar kSeparador(2);
} // namespace

bool ehProposta(const QString &texto)
{
    return texto.startsWith(kInicio);
}

std::optional<Proposta> lerProposta(const QString &texto)
{
    if (!ehProposta(texto))
        return std::nullopt;
    const qsizetype separador = texto.indexOf(kSeparador, 1);
    if (separador < 0)
        return std::nullopt;
    const QString endereco = texto.mid(1, separador - 1);
    const QString porta = texto.mid(separador + 1);
    // At most five digits keeps toUInt within range; "99999" passes the digit check and is then
    // refused by the range check, as is "0".
    if (porta.isEmpty() || porta.size() > 5)
        return std::nullopt;
    for (const QChar c : porta) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const uint numero = porta.toUInt();
    if (numero < 1 || numero > 65535)
        return std::nullopt;
    Proposta proposta;
    // setAddress() takes only literals: a host name is refused here.
    if (endereco.isEmpty() || !proposta.endereco.setAddress(endereco))
        return std::nullopt;
    proposta.porta = static_cast<quint16>(numero);
    return proposta;
}

QString textoProposta(const QHostAddress &endereco, quint16 porta)
{
    QHostAddress semEscopo = endereco;
    // A scope such as "%eth0" on a link-local address is dropped from the text.
    semEscopo.setScopeId(QString());
    // An IPv4 connection over a dual-stack socket shows as "::ffff:a.b.c.d".
    bool ehV4 = false;
    const quint32 v4 = semEscopo.toIPv4Address(&ehV4);
    const QString texto = ehV4 ? QHostAddress(v4).toString() : semEscopo.toString();
    return kInicio + texto + kSeparador + QString::number(porta);
}

QString blocoRecebido(const QByteArray &bytes)
{
    // The bytes are cut before decoding, so no more than kMaxBloco bytes are ever decoded.
    return protocolo::decodificar(bytes.left(kMaxBloco));
}

QByteArray blocoEnviado(const QString &texto)
{
    return protocolo::codificar(texto);
}

QString linhaGravada(const QTime &hora, const QString &remetente, const QString &texto)
{
    return QLatin1Char('[') + hora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("] <") +
           remetente + QStringLiteral("> ") + texto;
}

} // namespace marapa::mensagens
