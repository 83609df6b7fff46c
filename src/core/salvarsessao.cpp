/*
 * Writes the identified player's options, last nickname, remembered password and photo file name
 * to the settings, then clears the temporary folders the run filled and, when a secret store is
 * attached, waits a bounded time for its pending operations before syncing the settings once more.
 */
#include "core/inicio.h"
#include "core/senhaslembradas.h"

#include <QDir>

namespace marapa::core {

namespace {

// Deletes only the files directly in the folder, hidden and system ones included; rmdir then
// removes the folder only if nothing else, such as a subfolder, is left in it.
void esvaziarPasta(const QString &caminho, bool removerPasta)
{
    QDir pasta(caminho);
    if (!pasta.exists())
        return;
    const QStringList arquivos = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : arquivos)
        pasta.remove(nome);
    if (removerPasta)
        QDir().rmdir(caminho);
}

} // namespace

void SalvarSessao(Cliente &cliente)
{
    Jogador &j = cliente.jogador;
    plataforma::Configuracoes &c = cliente.config();
    SenhasLembradas *senhas = SenhasLembradas::doCliente(cliente);
    if (j.identificado()) {
        const QString opcoes = QStringLiteral("Opcoes");
        c.gravarBooleano(opcoes, QStringLiteral("ArmazenarFotos"), j.ArmazenarFotos);
        c.gravarBooleano(opcoes, QStringLiteral("FotoAuto10"), j.FotoAuto10);
        c.gravarBooleano(opcoes, QStringLiteral("FotoPessoal"), j.FotoPessoal);
        c.gravarBooleano(opcoes, QStringLiteral("ArmazenarBanners"), j.ArmazenarBanners);
        c.gravarBooleano(opcoes, QStringLiteral("Porcentagem"), j.Porcentagem);
        c.gravar(QStringLiteral("Usuário"), QStringLiteral("Padrão"), j.Apelido);
        // The password goes to the desktop's secret store, never to the settings.
        if (senhas)
            senhas->guardar(j.Apelido, j.Senha, j.SalvarSenha);
        else
            c.gravar(QStringLiteral("Usuário"), j.Apelido, QString());
        c.gravar(QStringLiteral("Fotos"), j.Apelido, j.ArquivoFoto);
        c.sincronizar();
    }

    const Pastas &p = cliente.pastas();
    if (!j.ArmazenarFotos)
        esvaziarPasta(p.naTemporaria(QStringLiteral("Fotos")), true);
    esvaziarPasta(p.naTemporaria(QStringLiteral("Transf")), true);
    // The generated .html pages go on every run even when banners are kept: aoBanner rewrites a
    // room's page each time it shows a banner, so only the pictures are worth keeping.
    QDir banner(p.naTemporaria(QStringLiteral("Banner")));
    if (banner.exists()) {
        const QStringList paginas = banner.entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString &nome : paginas)
            banner.remove(nome);
    }
    if (!j.ArmazenarBanners)
        esvaziarPasta(p.naTemporaria(QStringLiteral("Banner")), true);
    esvaziarPasta(p.naTemporaria(QStringLiteral("Temp")), true);

    // The program ends right after this: let the secret store finish what it was asked.
    if (senhas) {
        senhas->aguardar(senhas->esperaNaSaida());
        c.sincronizar();
    }
}

} // namespace marapa::core
