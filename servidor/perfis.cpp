/*
 * Profile lines from identified clients are checked and rewritten by normalizar, stored per
 * account through the context's accounts, and sent back line by line at every login. registrar
 * binds one dispatcher handler per profile token. Each handler either stores the rewritten line
 * (an empty one included), answers an error line, or drops the input silently.
 */
#include "perfis.h"

#include "contas.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "sessao.h"

#include <QDate>

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;

/// Longest value kept for a free-text profile field.
constexpr int kTamanhoCampo = 100;

// These are the tokens handled; each one gets its own dispatcher entry in registrar.
const QStringList &tokensPerfil()
{
    static const QStringList t{QStringLiteral("@"),  QStringLiteral("%"),    QStringLiteral("-"),
                               QStringLiteral("\\"), QStringLiteral("]"),    QStringLiteral("<"),
                               QStringLiteral("["),  QStringLiteral("conf"), QStringLiteral("|")};
    return t;
}

} // namespace

Perfis::Perfis(Contexto &contexto) : m_ctx(contexto) {}

std::optional<QString> Perfis::normalizar(const QString &linha, QString *erro)
{
    erro->clear();
    const QString token = protocolo::tokenDe(linha);
    const Argumentos a(linha);
    // A line with no arguments is dropped silently.
    if (a.quantidade() == 0)
        return std::nullopt;
    const QString valor = a[1];
    // The name is stored after " :" so that it can contain spaces. An empty name clears the field,
    // and anything over 100 characters is dropped.
    if (token == QLatin1String("@")) {
        if (valor.size() > kTamanhoCampo)
            return std::nullopt;
        return valor.isEmpty() ? QString() : QStringLiteral("@ :") + valor;
    }
    if (token == QLatin1String("%")) {
        // Only the presence of '@' and the length are checked.
        if (!valor.contains(QLatin1Char('@')) || valor.size() > kTamanhoCampo) {
            *erro = QStringLiteral("E email");
            return std::nullopt;
        }
        return QStringLiteral("% ") + valor;
    }
    if (token == QLatin1String("-")) {
        // The arguments are day, month and year, so "- 5 3 1990" is stored as "- 05/03/1990". The
        // date must have exactly three parts, be a real date, have a year after 1900 and not lie
        // in the future.
        const QDate data(static_cast<int>(protocolo::Val(a[3])),
                         static_cast<int>(protocolo::Val(a[2])),
                         static_cast<int>(protocolo::Val(a[1])));
        if (a.quantidade() != 3 || !data.isValid() || data.year() <= 1900 ||
            data > QDate::currentDate()) {
            *erro = QStringLiteral("E data");
            return std::nullopt;
        }
        return QStringLiteral("- ") + data.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (token == QLatin1String("\\") || token == QLatin1String("]") ||
        token == QLatin1String("<")) {
        if (valor.size() > kTamanhoCampo)
            return std::nullopt;
        return valor.isEmpty() ? QString() : token + QLatin1Char(' ') + valor;
    }
    if (token == QLatin1String("["))
        return valor == QLatin1String("1") ? QStringLiteral("[ 1") : QStringLiteral("[ 0");
    // A sign applies to the letters that follow it, and the last 'm' decides. The start is '+', so
    // "m" gives conf +m and "+a-m" gives conf -m. A line without an 'm' is dropped.
    if (token == QLatin1String("conf")) {
        bool atual = true;
        std::optional<bool> mostrar;
        for (QChar c : valor) {
            if (c == QLatin1Char('+'))
                atual = true;
            else if (c == QLatin1Char('-'))
                atual = false;
            else if (c == QLatin1Char('m'))
                mostrar = atual;
        }
        if (!mostrar)
            return std::nullopt;
        return *mostrar ? QStringLiteral("conf +m") : QStringLiteral("conf -m");
    }
    if (token == QLatin1String("|")) {
        // For example, "+-" stores 64, "-+" stores 128 and "++" stores 192.
        if (valor.size() != 2)
            return std::nullopt;
        // "+" = no e-mail: the first sign is about updates (64), the second about news (128).
        const int bits =
            (valor[0] == QLatin1Char('+') ? 64 : 0) + (valor[1] == QLatin1Char('+') ? 128 : 0);
        return QStringLiteral("| ") + QString::number(bits);
    }
    // An unknown token is dropped without an answer.
    return std::nullopt;
}

void Perfis::registrar(Despachante &d)
{
    for (const QString &token : tokensPerfil()) {
        d.registrar(token, Despachante::Acesso::Identificado,
                    [this, token](Sessao &s, const QString &linha, const Argumentos &) {
                        QString erro;
                        const auto guardada = normalizar(linha, &erro);
                        if (!guardada) {
                            if (!erro.isEmpty())
                                s.enviar(erro);
                            return;
                        }
                        m_ctx.contas.gravarPerfil(s.chave(), token, *guardada);
                    });
    }
}

void Perfis::jogadorEntrou(Sessao &sessao)
{
    // Lines are sent in the order the accounts return them.
    for (const QString &linha : m_ctx.contas.perfil(sessao.chave()))
        sessao.enviar(linha);
}

} // namespace marapa::servidor
