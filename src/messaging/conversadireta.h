#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTime>
#include <optional>

namespace marapa::mensagens {

/// A direct-chat proposal travels inside a private message: character 1, the proposer's IP
/// address, character 2 and the listening port in decimal.
struct Proposta
{
    QHostAddress endereco;
    quint16 porta = 0;
};

/// True when a private message's text is a direct-chat proposal (it starts with character 1).
bool ehProposta(const QString &texto);

/// Reads a proposal. Only an IP literal and a port in 1 … 65535 are accepted; a host name, a
/// missing separator or anything else in the port gives nothing.
std::optional<Proposta> lerProposta(const QString &texto);

/// The text of a proposal for this address and port.
QString textoProposta(const QHostAddress &endereco, quint16 porta);

/// The most characters one block from the peer shows.
constexpr qsizetype kMaxBloco = 4096;

/// A block of bytes from the peer as one line of text (Windows-1252), cut at kMaxBloco.
QString blocoRecebido(const QByteArray &bytes);

/// A typed line as the peer receives it: Windows-1252, no terminator.
QByteArray blocoEnviado(const QString &texto);

/// A line of a recorded conversation: "[hh:mm:ss] <sender> text".
QString linhaGravada(const QTime &hora, const QString &remetente, const QString &texto);

} // namespace marapa::mensagens
