// The desktop client as main() builds it, with its message boxes answered from the command
// line and the login typed on standard input, so that a script can drive it over the bus.
//
//     cliente_automatico [--respostas 7,6]
//
// Every message box is printed on standard output as "caixa: <text>". Once a line
// "<nickname> <password>" arrives on standard input the client logs in with it.
#include "apoio/falsos.h"
#include "app/janelasdesktop.h"
#include "app/montagem.h"
#include "config/janelasconfig.h"
#include "core/cliente.h"
#include "core/encerrar.h"
#include "core/inicio.h"
#include "extension/extensao.h"
#include "platform/configuracoes.h"

#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

using namespace marapa;

namespace {

/// Logs in with the nickname and password read from standard input, without blocking the
/// event loop meanwhile (the bus keeps being served).
class JanelasAutomaticas : public app::JanelasDesktop
{
public:
    JanelasAutomaticas(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                       config::JanelasConfig &config, std::function<void()> encerrar)
        : app::JanelasDesktop(cliente, login, mdi, config, std::move(encerrar)), m_cliente(cliente),
          m_login(login)
    {
    }

    bool mostrarLogin(const QString &, const QString &) override { return entrar(); }
    void mostrarAssistente() override { entrar(); }
    // The windows a player reads and closes are left out.
    bool mostrarContrato() override { return true; }
    void carregarMensagemDoDia() override {}
    void mostrarConfiguracoesPrimeiraVez() override {}
    void mostrarMensagemDoDia() override {}
    void mostrarDicaDoDia() override {}

private:
    bool entrar()
    {
        QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
        QEventLoop espera;
        QString linha;
        QObject::connect(&entrada, &QSocketNotifier::activated, &espera, [&] {
            char buffer[256] = {};
            const ssize_t lidos = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
            linha = QString::fromUtf8(buffer, lidos > 0 ? int(lidos) : 0).trimmed();
            espera.quit();
        });
        espera.exec();
        const QString apelido = linha.section(QLatin1Char(' '), 0, 0);
        const QString senha = linha.section(QLatin1Char(' '), 1);
        m_cliente.conexao.ConectarServidor();
        return m_cliente.conexao.conectado() && m_login.Identificar(apelido, senha);
    }

    core::Cliente &m_cliente;
    core::Login &m_login;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Marapa"));
    QApplication::setApplicationName(QStringLiteral("Marapa"));

    teste::DialogosFalsos dialogos;
    const QStringList args = QApplication::arguments();
    const int i = args.indexOf(QStringLiteral("--respostas"));
    if (i > 0 && i + 1 < args.size()) {
        for (const QString &r : args.at(i + 1).split(QLatin1Char(',')))
            dialogos.respostas.enqueue(r.toInt());
    }
    dialogos.aoMostrar = [](const teste::DialogosFalsos::Pedido &p) {
        QTextStream(stdout) << "caixa: " << p.texto << Qt::endl;
    };

    plataforma::Configuracoes config;
    plataforma::RelogioSistema relogio;
    teste::LancadorFalso lancador;
    teste::SomFalso som;
    const core::Pastas pastas = core::Pastas::doAmbiente(QApplication::applicationDirPath());
    core::Cliente cliente(core::Servicos{config, dialogos, relogio, lancador, som}, pastas);

    const auto encerrar = [&cliente] { core::EncerrarPrograma(cliente); };
    app::MontagemCliente montagem(cliente);
    auto &transferencias = montagem.transferencias;
    auto &login = montagem.login;
    auto &mdi = montagem.mdi;
    montagem.ligarAoPrograma(encerrar);

    extensao::Extensao extensao(cliente, login, [&mdi, &encerrar] {
        if (mdi.isVisible())
            mdi.close();
        else
            encerrar();
    });
    extensao.publicar();
    config::JanelasConfig janelasConfig(cliente, login, mdi);
    janelasConfig.setTransferencias(&transferencias);
    janelasConfig.setEncerrar(encerrar);
    JanelasAutomaticas janelas(cliente, login, mdi, janelasConfig, encerrar);
    janelas.setExtensao(&extensao);
    core::Inicio inicio(cliente, janelas);
    if (!inicio.executar())
        encerrar();
    return QApplication::exec();
}
