/*
 * Builds command lines for the helper programs kept in the application folder and passes them to
 * the platform launcher. Each builder returns std::nullopt when its program is not found or an
 * argument fails its check. Because iniciar takes that optional directly, a caller can write
 * iniciar(extra(nome)) and get false for any missing piece.
 */
#include "core/programas.h"

#include "platform/arquivos.h"

#include <QRegularExpression>
#include <QUrl>

namespace marapa::core {

namespace {
const QString kAtualizador = QStringLiteral("fdwnd.exe");
} // namespace

Programas::Programas(const Pastas &pastas, plataforma::Lancador &lancador)
    : m_pastas(pastas), m_lancador(lancador)
{
}

bool Programas::versaoSimples(const QString &versao)
{
    // The version must be 1 to 32 characters with a letter or digit first: "1.2.3" passes, while
    // "..", "a/b" and "-x" do not.
    static const QRegularExpression simples(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z._-]{0,31}$"));
    return simples.match(versao).hasMatch();
}

std::optional<Programa> Programas::atualizador(const QString &versao, const QString &host) const
{
    const QString caminho = plataforma::localizarSemCaixa(m_pastas.aplicacao(), kAtualizador);
    if (caminho.isEmpty() || !versaoSimples(versao))
        return std::nullopt;
    return Programa{caminho,
                    {QStringLiteral("-fatualiz"), QStringLiteral("marapa.win32.") + versao,
                     QStringLiteral("-remotehost"), host, QStringLiteral("-caminho"),
                     m_pastas.aplicacao()}};
}

std::optional<Programa> Programas::instaladorDoArquivo(const QString &host,
                                                       const QString &destino) const
{
    const QString caminho = plataforma::localizarSemCaixa(m_pastas.aplicacao(), kAtualizador);
    if (caminho.isEmpty())
        return std::nullopt;
    return Programa{caminho,
                    {QStringLiteral("-arquivo"), QStringLiteral("arquivo.exe"),
                     QStringLiteral("-remotehost"), host, QStringLiteral("-destino"), destino}};
}

std::optional<Programa> Programas::desempenho(const QString &apelido) const
{
    const QString caminho =
        plataforma::localizarSemCaixa(m_pastas.aplicacao(), QStringLiteral("Extra/ZOruzu.exe"));
    // An empty nickname gives no program, since the nickname is the only argument.
    if (caminho.isEmpty() || apelido.isEmpty())
        return std::nullopt;
    return Programa{caminho, {apelido}};
}

std::optional<Programa> Programas::arquivoDeJogos() const
{
    const QString caminho =
        plataforma::localizarSemCaixa(m_pastas.aplicacao(), QStringLiteral("Extra/Arquivo.exe"));
    if (caminho.isEmpty())
        return std::nullopt;
    return Programa{caminho, {QStringLiteral("/ini"), QStringLiteral("xadrez")}};
}

std::optional<Programa> Programas::extra(const QString &nome) const
{
    // The name must pass componenteSimples before it is joined to "Extra/".
    if (!plataforma::componenteSimples(nome))
        return std::nullopt;
    const QString caminho =
        plataforma::localizarSemCaixa(m_pastas.aplicacao(), QStringLiteral("Extra/") + nome);
    if (caminho.isEmpty())
        return std::nullopt;
    return Programa{caminho, {}};
}

bool Programas::iniciar(const std::optional<Programa> &programa) const
{
    // A missing program gives false without calling the launcher.
    return programa && m_lancador.iniciar(programa->caminho, programa->argumentos);
}

bool Programas::abrirEndereco(const QString &endereco) const
{
    return m_lancador.abrirEndereco(QUrl(endereco));
}

} // namespace marapa::core
