#pragma once

#include "apoio/servidor_local.h"
#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "core/protocolo/argumentos.h"
#include "servidor/clientebruto.h"

#include <QDir>
#include <QFile>
#include <QtDebug>
#include <memory>

namespace marapa::teste {

/// Writes a server configuration and the question file "perguntas/teste.txt" into a data
/// folder, before the server starts.
inline void prepararPastaQuiz(const QString &pasta, const QString &configuracao,
                              const QStringList &perguntas)
{
    QDir(pasta).mkpath(QStringLiteral("perguntas"));
    QFile conf(QDir(pasta).filePath(QStringLiteral("servidor.conf")));
    if (conf.open(QIODevice::WriteOnly))
        conf.write(configuracao.toUtf8());
    QFile arquivo(QDir(pasta).filePath(QStringLiteral("perguntas/teste.txt")));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(perguntas.join(QLatin1Char('\n')).toUtf8());
}

/// A logged-in raw client (the account is created); the room list, whose last count is for
/// room `ultimaSala`, is read and dropped.
inline std::unique_ptr<ClienteBruto> jogadorLogado(const ServidorLocal &s, const QString &apelido,
                                                   int ultimaSala)
{
    auto c = std::make_unique<ClienteBruto>();
    const QString r = c->entrar(s.porta(), apelido, QStringLiteral("senha-") + apelido, true);
    if (!r.startsWith(QStringLiteral("$ ") + apelido))
        qWarning() << "login of" << apelido << "answered" << r;
    c->esperar(QStringLiteral("n %1 ").arg(ultimaSala));
    c->linhas().clear();
    return c;
}

/// The question a "p" (key text in argument `argumentoChave`) or "pA" (key number there)
/// line carries; the padding blank of an odd-length text is dropped.
inline QString perguntaDe(const QString &linha, int argumentoChave, bool numero)
{
    const protocolo::Argumentos a(linha);
    const QString chave =
        numero ? cifras::ChaveDoNumero(a[argumentoChave].toLongLong()) : a[argumentoChave];
    const auto texto = cifras::DecodificarLetras(a[argumentoChave + 1], chave);
    if (!texto)
        return QStringLiteral("<undecodable>");
    return texto->endsWith(QLatin1Char(' ')) ? texto->chopped(1) : *texto;
}

} // namespace marapa::teste
