/*
 * Checks nicknames and team names against shared rules and makes the case-folded keys they are
 * stored and compared under. componenteSimples applies the same control-character test to single
 * path components.
 */
#include "nomes.h"

namespace marapa::servidor {
namespace {

bool controle(QChar c)
{
    const char16_t u = c.unicode();
    // C0 controls, DEL and the C1 range 0x80 to 0x9F.
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
}

} // namespace

QString apelidoOperador()
{
    return QStringLiteral("Operador");
}

namespace {

/// The rules of nicknames and team names, with their length limits.
bool nomeValido(const QString &apelido, int minimo, int maximo)
{
    if (apelido.size() < minimo || apelido.size() > maximo)
        return false;
    const QChar primeiro = apelido.front();
    if (primeiro == QLatin1Char('+') || primeiro == QLatin1Char('-') ||
        primeiro == QLatin1Char('!'))
        return false;
    static const QString proibidos = QStringLiteral(" /\\:*?\"<>|");
    for (QChar c : apelido) {
        if (controle(c) || proibidos.contains(c))
            return false;
    }
    // Only blanks of code 160 is not a name.
    if (apelido.count(QChar(0xA0)) == apelido.size())
        return false;
    // The reserved name is refused by key, so "operador" or "OPERADOR" cannot be taken either.
    return chaveDe(apelido) != chaveDe(apelidoOperador());
}

} // namespace

bool apelidoValido(const QString &apelido)
{
    return nomeValido(apelido, 1, kTamanhoApelido);
}

bool nomeEquipeValido(const QString &nome)
{
    return nomeValido(nome, 3, kTamanhoNomeEquipe);
}

QString chaveDe(const QString &apelido)
{
    // Unicode case folding, so "Ana" and "ANA" give the same key.
    return apelido.toCaseFolded();
}

bool componenteSimples(const QString &nome)
{
    // Rejecting "." and ".." keeps a component from naming the current or parent folder.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome) {
        if (controle(c) || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

} // namespace marapa::servidor
