/*
 * Maps a download's header token and server-given name to its places on disk and to its progress
 * tip. destinoDe refuses names that are not a single path component. It stages every accepted file
 * under Transf in the temporary folder and picks the final folder from the kind alone.
 * tipoDoCabecalho and dicaDe are plain lookups used alongside it.
 */
#include "core/transferencias/destinos.h"

#include "platform/arquivos.h"

namespace marapa::transferencias {

QString nomeDoAtualizador()
{
    return QStringLiteral("fdwnd.exe");
}

// Matching is exact and case-sensitive; any other token gives no kind.
std::optional<Tipo> tipoDoCabecalho(const QString &token)
{
    if (token == QLatin1String("aBanner"))
        return Tipo::Banner;
    if (token == QLatin1String("aExtra"))
        return Tipo::Extra;
    if (token == QLatin1String("aFoto"))
        return Tipo::Foto;
    if (token == QLatin1String("aImagem"))
        return Tipo::Imagem;
    if (token == QLatin1String("aSom"))
        return Tipo::Som;
    return std::nullopt;
}

Destino destinoDe(Tipo tipo, const QString &nome, const core::Pastas &pastas,
                  bool atualizacaoPedida)
{
    Destino d;
    // A default Destino has colocacao Recusado and empty paths, which is what the caller receives
    // for a rejected name.
    if (!plataforma::componenteSimples(nome))
        return d;
    // Example: kind Foto with nome "ana" gives arquivo "ana.foto", staged as Transf/ana.foto and
    // finally placed as Fotos/ana.foto in the temporary folder.
    d.arquivo = tipo == Tipo::Foto ? nome + QStringLiteral(".foto") : nome;
    d.recebendo = pastas.naTemporaria(QStringLiteral("Transf/") + d.arquivo);
    switch (tipo) {
    case Tipo::Foto:
        d.colocacao = Colocacao::Foto;
        d.final = pastas.naTemporaria(QStringLiteral("Fotos/") + d.arquivo);
        break;
    case Tipo::Banner:
        d.colocacao = Colocacao::Banner;
        d.final = pastas.naTemporaria(QStringLiteral("Banner/") + d.arquivo);
        break;
    case Tipo::Imagem:
        d.colocacao = Colocacao::Imagem;
        d.final = pastas.naTemporaria(QStringLiteral("Temp/") + d.arquivo);
        break;
    case Tipo::Som:
        d.colocacao = Colocacao::Som;
        d.final = pastas.naAplicacao(QStringLiteral("Sons/") + d.arquivo);
        break;
    case Tipo::Extra:
        // Only while an update is pending does a case-insensitive match become the updater. The
        // file is renamed to the exact spelling of nomeDoAtualizador, so both the staging path and
        // the final path use it, and it lands directly in the application folder.
        if (atualizacaoPedida && nome.compare(nomeDoAtualizador(), Qt::CaseInsensitive) == 0) {
            d.colocacao = Colocacao::Atualizador;
            d.arquivo = nomeDoAtualizador();
            d.recebendo = pastas.naTemporaria(QStringLiteral("Transf/") + d.arquivo);
            d.final = pastas.naAplicacao(d.arquivo);
        } else {
            d.colocacao = Colocacao::Extra;
            d.final = pastas.naAplicacao(QStringLiteral("Extra/") + d.arquivo);
        }
        break;
    }
    return d;
}

QString dicaDe(Tipo tipo, const QString &nome)
{
    switch (tipo) {
    case Tipo::Banner:
        return QStringLiteral("Recebendo banner: ") + nome;
    case Tipo::Extra:
        return QStringLiteral("Aplicativo Extra: ") + nome;
    case Tipo::Foto:
        return QStringLiteral("Foto de ") + nome;
    case Tipo::Imagem:
        return QStringLiteral("Imagem ") + nome;
    case Tipo::Som:
        return QStringLiteral("Som: ") + nome;
    }
    // Reached only for a value outside the enum.
    return nome;
}

} // namespace marapa::transferencias
