#pragma once

#include <QRandomGenerator>
#include <QString>

namespace marapa::protocolo {

/**
 * The check token of a move line ("x! T K time origin destination piece flag",
 * "d! T K time origin destination"): a short text whose character codes add up to a check
 * value computed from the move's numbers. Client and server share these definitions, so a
 * line changed on the way no longer checks.
 *
 * Every character lies in 33..126 (no blank, no control character, nothing outside the
 * single-byte printable range) and the first one is never ':', so the token is always one
 * argument of its own and never swallows the rest of the line.
 */
namespace verificacao {

/// Weights of the move's numbers in the check value.
inline constexpr qint64 PesoMesa = 31;
inline constexpr qint64 PesoTempo = 7;
inline constexpr qint64 PesoOrigem = 13;
inline constexpr qint64 PesoDestino = 17;
inline constexpr qint64 PesoResultado = 101;
inline constexpr qint64 PesoPeca = 59;
/// The weighted sum is taken modulo this and added to Base, so a value always needs at least
/// three characters and never more than about twenty.
inline constexpr qint64 Modulo = 719;
inline constexpr qint64 Base = 400;

/// The range of character codes a token is made of.
inline constexpr int CodigoMinimo = 33;
inline constexpr int CodigoMaximo = 126;
/// While the remaining value exceeds the threshold another character is put in front.
inline constexpr int Limiar = CodigoMaximo;
/// What must at least remain after a character is taken off: the last character's code.
inline constexpr int Margem = CodigoMinimo;
/// Longest token accepted when checking.
inline constexpr int TamanhoMaximo = 32;

} // namespace verificacao

/// The check value of a move. Chess passes the result flag and the promotion piece (0 for an
/// ordinary move); draughts passes 0 for both. Any numbers are accepted (what a line carries
/// is read leniently): the value is always in Base .. Base + Modulo - 1.
int ValorVerificacao(qint64 mesa, qint64 tempo, qint64 origem, qint64 destino, qint64 resultado = 0,
                     qint64 peca = 0);

/// Builds a token for the value, random characters from the end, the remainder in front.
/// Values below the range of one character give an empty text (ValorVerificacao never
/// gives one).
QString MontarVerificacao(int valor, QRandomGenerator *aleatorio = nullptr);

/// Whether `ficha` is a well-formed token whose codes add up to `valor`.
bool ConferirVerificacao(QStringView ficha, int valor);

/// The move lines of the two games, ready for the send operation. A negative time spent is
/// sent as 0; the numbers follow in the leading-blank form.
QString LinhaLanceXadrez(const QString &mesa, qint64 tempo, int origem, int destino, int peca,
                         int resultado, QRandomGenerator *aleatorio = nullptr);
QString LinhaLanceDamas(const QString &mesa, qint64 tempo, int origem, int destino,
                        QRandomGenerator *aleatorio = nullptr);

} // namespace marapa::protocolo
