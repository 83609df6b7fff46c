/*
 * Runs the client's start-up in a fixed order: the terms check, options, main window, server
 * address, folders and connection, then either the first-run wizard or the login dialog, and after
 * login the queued commands, clean-up and banner offers. Inicio keeps no state beyond its
 * references to the Cliente and the JanelasInicio, so every step reads and writes the shared
 * client: its settings, player record, connection and folders. The static helpers lerServidorTqd
 * and gruposDeOfertas depend only on their arguments and can be exercised without a running
 * client.
 */
#include "core/inicio.h"

#include "config/registrotermos.h"
#include "core/senhaslembradas.h"
#include "platform/arquivos.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

namespace marapa::core {

namespace {
const QString kOpcoes = QStringLiteral("Opcoes");
const QString kOpcoesAcentuado = QStringLiteral("Opções");
const QString kUsuario = QStringLiteral("Usuário");
// A burst closes once its running count goes over this limit, and the name that crosses it stays
// in that burst.
constexpr int kLimiteOfertas = 5120;
constexpr int kPausaOfertasMs = 2000;
} // namespace

Inicio::Inicio(Cliente &cliente, JanelasInicio &janelas) : m_cliente(cliente), m_janelas(janelas) {}

bool Inicio::lerServidorTqd(const QString &arquivo, EnderecoServidor &endereco)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream entrada(&f);
    endereco.host = entrada.readLine().trimmed();
    bool ok = false;
    const int porta = entrada.readLine().trimmed().toInt(&ok);
    // Example: a second line of "abc" or "70000" gives 8000. The host is stored either way, and
    // only an empty host makes the call fail.
    endereco.porta = (ok && porta >= 1 && porta <= 65535) ? porta : 8000;
    return !endereco.host.isEmpty();
}

QList<QStringList> Inicio::gruposDeOfertas(const QStringList &nomes)
{
    QList<QStringList> grupos;
    QStringList atual;
    int contados = 0;
    for (const QString &nome : nomes) {
        atual << nome;
        // Each name counts its length plus 4. With 1000-character names the count is 5020 after
        // five names and 6024 after six, so the first burst holds six.
        contados += static_cast<int>(nome.size()) + 4;
        if (contados > kLimiteOfertas) {
            grupos << atual;
            atual.clear();
            contados = 0;
        }
    }
    // Whatever stays under the limit becomes the last burst, and an empty list gives no bursts.
    if (!atual.isEmpty())
        grupos << atual;
    return grupos;
}

void Inicio::lerOpcoes()
{
    plataforma::Configuracoes &c = m_cliente.config();
    Jogador &j = m_cliente.jogador;
    j.ArmazenarFotos = c.lerBooleano(kOpcoes, QStringLiteral("ArmazenarFotos"), false);
    j.FotoAuto10 = c.lerBooleano(kOpcoes, QStringLiteral("FotoAuto10"), true);
    j.FotoPessoal = c.lerBooleano(kOpcoes, QStringLiteral("FotoPessoal"), true);
    j.ArmazenarBanners = c.lerBooleano(kOpcoes, QStringLiteral("ArmazenarBanners"), true);
    j.Porcentagem = c.lerBooleano(kOpcoes, QStringLiteral("Porcentagem"), false);
    // Masculino is reset on every start rather than read, and EsperarResposta comes from the
    // accented section, unlike the other options.
    j.Masculino = true;
    j.EsperarResposta = c.lerBooleano(kOpcoesAcentuado, QStringLiteral("EsperarResposta"), false);
}

void Inicio::definirServidor()
{
    plataforma::Soquete &sck = m_cliente.conexao.sck();
    EnderecoServidor endereco;
    const QString tqd =
        plataforma::localizarSemCaixa(m_cliente.pastas().aplicacao(), QStringLiteral("servidor.tqd"));
    // A readable servidor.tqd with a non-empty host takes precedence over the settings. Otherwise
    // both values come from the Configuração section.
    if (!tqd.isEmpty() && lerServidorTqd(tqd, endereco)) {
        sck.RemoteHost = endereco.host;
        sck.RemotePort = endereco.porta;
        return;
    }
    const QString secao = QStringLiteral("Configuração");
    sck.RemoteHost = m_cliente.config().ler(secao, QStringLiteral("RemoteHost"),
                                            m_cliente.conexao.hostPadrao());
    const int porta = m_cliente.config().ler(secao, QStringLiteral("RemotePort")).toInt();
    // An absent or non-numeric RemotePort reads as 0 and so falls back to Conexao::kPortaPadrao.
    sck.RemotePort = (porta >= 1 && porta <= 65535) ? porta : Conexao::kPortaPadrao;
}

void Inicio::apagarDepuracao()
{
    // A leftover debugging record from an old installation is read once and removed.
    const QString caminho =
        plataforma::localizarSemCaixa(m_cliente.pastas().temporaria(), QStringLiteral("debug.dcm"));
    if (caminho.isEmpty())
        return;
    {
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            f.read(2190);
    }
    QFile::remove(caminho);
}

void Inicio::oferecerBanners()
{
    const QDir pasta(m_cliente.pastas().naTemporaria(QStringLiteral("Banner")));
    const QStringList nomes = pasta.entryList(QDir::Files, QDir::Name);
    const QList<QStringList> grupos = gruposDeOfertas(nomes);
    // Each burst goes out after the pause that follows the one before it.
    QPointer<Cliente> cliente(&m_cliente);
    for (int i = 0; i < grupos.size(); ++i) {
        const QStringList grupo = grupos[i];
        // Group i fires i * 2000 ms after this call, so group 0 goes out on the next event-loop
        // pass. The timer is tied to the client, and the QPointer and the per-name connection
        // check stop a destroyed client or a closed connection from sending.
        QTimer::singleShot(i * kPausaOfertasMs, &m_cliente, [cliente, grupo] {
            for (const QString &nome : grupo) {
                if (cliente && cliente->conexao.conectado())
                    cliente->EnviarLinha(QStringLiteral("b? ") + nome);
            }
        });
    }
}

bool Inicio::executar()
{
    m_cliente.MSGS_MAX = 200;
    m_cliente.arquivosFaltando.clear();

    // The terms window opens only when the settings hold no acceptance, and refusing it stops
    // before any option, window or connection is touched.
    if (!config::RegistroTermos::aceito(m_cliente.config()) && !m_janelas.mostrarContrato())
        return false;

    lerOpcoes();
    m_janelas.carregarPrincipal();
    definirServidor();
    m_cliente.pastas().criarPastasDaAplicacao();
    m_cliente.conexao.ConectarServidor();
    m_janelas.carregarMensagemDoDia();
    m_cliente.pastas().criarPastasTemporarias();
    if (m_cliente.config().ler(kOpcoesAcentuado, QStringLiteral("Extra App"), QStringLiteral("1")) ==
        QLatin1String("1"))
        m_janelas.iniciarExtensao();
    m_janelas.adicionarBotaoAjuda();

    const QString ultimo = m_cliente.config().ler(kUsuario, QStringLiteral("Padrão"));
    // Remembered passwords are migrated before senhaLembrada reads one for the login dialog.
    if (SenhasLembradas *senhas = SenhasLembradas::doCliente(m_cliente))
        senhas->migrar();
    // An empty last nickname marks a first run. No login is attempted, and the wizard, main window
    // and first-time settings open before commands are processed.
    if (ultimo.isEmpty()) {
        m_janelas.mostrarAssistente();
        m_janelas.mostrarPrincipal();
        m_janelas.mostrarConfiguracoesPrimeiraVez();
        m_cliente.ProcessarComandos();
        return true;
    }

    if (!m_janelas.mostrarLogin(ultimo, m_janelas.senhaLembrada(ultimo)))
        return false;

    m_janelas.mostrarPrincipal();
    // Phase 0 is the phase in which the dispatcher is not held off (phase "1" holds it during
    // Login's exchanges), and it is set before ProcessarComandos runs.
    m_cliente.conexao.setFase(QStringLiteral("0"));
    m_janelas.mostrarMensagemDoDia();
    // DDD defaults to "1", so the tip of the day shows unless the settings hold another value.
    if (m_cliente.config().ler(kOpcoes, QStringLiteral("DDD"), QStringLiteral("1")).toInt() == 1)
        m_janelas.mostrarDicaDoDia();
    m_cliente.ProcessarComandos();
    apagarDepuracao();
    oferecerBanners();
    // The chat menu item appears only when Extra\Chat.exe is found in the application folder.
    if (!plataforma::localizarSemCaixa(m_cliente.pastas().aplicacao(), QStringLiteral("Extra\\Chat.exe"))
             .isEmpty())
        m_janelas.mostrarItemChat();
    return true;
}

} // namespace marapa::core
