// The banner commands: "b" shows a room's banner (fetching it when missing), "b-" deletes one.
#include "core/transferencias/transferencias.h"

#include "core/protocolo/numeros.h"
#include "platform/arquivos.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace marapa::transferencias {

namespace Botoes = plataforma::Botoes;

namespace {

/// The name as it may appear inside the page: percent-encoded as a relative address and
/// HTML-escaped, so no character of it can end the attribute or start markup.
QString naPagina(const QString &nome)
{
    // Percent-encoding turns a quote into %27 first, so a'b.png becomes a%27b.png and nothing in
    // the name can close the single-quoted attributes.
    return QString::fromLatin1(QUrl::toPercentEncoding(nome)).toHtmlEscaped();
}

bool escreverPagina(const QString &caminho, const QString &nome)
{
    const QString n = naPagina(nome);
    // Both the link and the picture are addresses relative to the page, which lies next to the
    // picture in Banner/.
    const QString html = QStringLiteral("<html><body><a href='") + n +
                         QStringLiteral(".html'><img src='") + n +
                         QStringLiteral("' border=0></a></body></html>\n");
    QFile arquivo(caminho);
    // True only when the file opened and the write did not fail.
    return arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           arquivo.write(html.toUtf8()) >= 0;
}

bool tipoComBanner(int tipo)
{
    // Types 3 and -1, SalaBanner's default, are among those refused with a warning box.
    return tipo == 0 || tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5;
}

} // namespace

void Transferencias::aoBanner(const core::Comando &comando)
{
    const int sala = static_cast<int>(protocolo::Val(comando.args[1]));
    const QString nome = comando.args[2];
    // An empty name is let through: it means clearing the banner.
    if (!nome.isEmpty() && !plataforma::componenteSimples(nome)) {
        qCWarning(lcTransferencias) << "banner with an unusable file name ignored:" << nome;
        return;
    }
    const QString banner = m_cliente.pastas().naTemporaria(QStringLiteral("Banner/") + nome);
    const QString pagina = banner + QStringLiteral(".html");
    // Written before the room is looked up and whether or not the picture is already stored.
    if (!nome.isEmpty())
        escreverPagina(pagina, nome);
    if (!m_salas)
        return;
    const SalaBanner s = m_salas(sala);
    if (!tipoComBanner(s.tipo)) {
        m_cliente.dialogos().Mensagem(
            QStringLiteral("Recebido banner para canal não suportado. Ignorado!"),
            Botoes::IconeAviso, QStringLiteral("Marapa"));
        return;
    }
    if (!s.janela)
        return;
    // No name clears the banner, a stored picture is shown through its page, a missing one is
    // scheduled for fetching.
    if (nome.isEmpty()) {
        s.janela->limparBanner();
    } else if (QFileInfo::exists(banner)) {
        if (!s.janela->mostrarBanner(nome, QUrl::fromLocalFile(pagina)))
            m_cliente.dialogos().Mensagem(QStringLiteral("Não foi possível usar shdocvw.dll!"), 0,
                                          QStringLiteral("Marapa"));
    } else {
        s.janela->agendarBanner(nome);
    }
}

void Transferencias::aoApagarBanner(const core::Comando &comando)
{
    const QString nome = comando.args[1];
    // Held to the same file-name rule as "b" before any path is built.
    if (!plataforma::componenteSimples(nome))
        return;
    QFile::remove(m_cliente.pastas().naTemporaria(QStringLiteral("Banner/") + nome));
}

} // namespace marapa::transferencias
