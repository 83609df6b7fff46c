#include "app/janelasdesktop.h"
#include "app/linhadecomando.h"
#include "app/montagem.h"
#include "app/sinais.h"
#include "config/janelasconfig.h"
#include "core/cliente.h"
#include "core/encerrar.h"
#include "core/inicio.h"
#include "core/senhaslembradas.h"
#include "extension/extensao.h"
#include "mainwindow/conectando.h"
#include "messaging/mensageiro.h"
#include "platform/centrodialogos.h"
#include "platform/configuracoes.h"
#include "platform/dialogosqt.h"
#include "platform/lancadorqt.h"
#include "platform/relogio.h"
#include "platform/segredosdesktop.h"
#include "platform/somqt.h"
#include "ranking/rankings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

using namespace marapa;

int main(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    const app::LinhaDeComando linha =
        app::lerLinhaDeComando(argumentos, QStringLiteral(MARAPA_VERSAO));
    if (!linha.jogar)
        return app::concluir(linha);

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marapa"));
    QApplication::setApplicationName(QStringLiteral("Marapa"));
    QApplication::setApplicationVersion(QStringLiteral(MARAPA_VERSAO));
    // The menu entry's name: Wayland matches the window to it (X11 uses the class "Marapa").
    QApplication::setDesktopFileName(QStringLiteral("marapa"));
    // Every window, the dialogs before the main window included, carries the menu entry's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icones/marapa.svg")));

    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducaoQt);

    // Every dialog, the wizard before the main window included, opens centred.
    plataforma::CentroDosDialogos centroDosDialogos;
    plataforma::Configuracoes config;
    plataforma::DialogosQt dialogos;
    plataforma::RelogioSistema relogio;
    plataforma::LancadorQt lancador;
    plataforma::SomQt som;
    const auto segredos = plataforma::criarSegredosDoDesktop();
    const core::Pastas pastas = core::Pastas::doAmbiente(QApplication::applicationDirPath());
    core::Cliente cliente(core::Servicos{config, dialogos, relogio, lancador, som}, pastas);
    core::SenhasLembradas::anexar(cliente, *segredos);

    // Ends the program at once: what is queued for the server goes out first.
    const auto encerrar = [&cliente] { core::EncerrarPrograma(cliente); };

    app::MontagemCliente montagem(cliente);
    auto &transferencias = montagem.transferencias;
    auto &login = montagem.login;
    auto &mdi = montagem.mdi;
    login.setAtualizar(
        [&transferencias](const QString &versao) { transferencias.pedirAtualizador(versao); });
    montagem.ligarAoPrograma(encerrar);
    mensagens::Mensageiro mensageiro(cliente, login, mdi, &transferencias);
    ranking::Rankings rankings(cliente, mdi, &transferencias);
    janelas::Conectando conectando(dialogos, encerrar);
    cliente.conexao.setEspera(&conectando);

    // Ends the program from outside: a signal, or an extra program over the bus.
    const auto terminar = [&mdi, &encerrar] {
        // Before the main window is up there is nothing to save.
        if (mdi.isVisible())
            mdi.fecharPeloSistema();
        else
            encerrar();
    };
    app::Sinais sinais(terminar);
    extensao::Extensao extensao(cliente, login, terminar);
    extensao.publicar();
    config::JanelasConfig janelasConfig(cliente, login, mdi);
    janelasConfig.setTransferencias(&transferencias);
    janelasConfig.setEncerrar(encerrar);
    janelasConfig.ligarMenus();
    cliente.conexao.setReconfigurar([&janelasConfig] { janelasConfig.configurarServidor(); });
    app::JanelasDesktop janelas(cliente, login, mdi, janelasConfig, encerrar);
    janelas.setExtensao(&extensao);
    core::Inicio inicio(cliente, janelas);
    if (!inicio.executar())
        encerrar();
    return QApplication::exec();
}
