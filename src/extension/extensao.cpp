/*
 * Connects the sharing table and its bus object to a running client. Lines the dispatcher offers
 * to extensions go to the table, and logins and closed connections are announced to every entry as
 * "registrar" and "desconectar". The bus object gets connection state, line sending, shutdown and
 * the version string through an Anfitriao. publicar exports the object and claims the service
 * name, and the destructor withdraws both only if that succeeded.
 */
#include "extension/extensao.h"

#include "core/cliente.h"
#include "core/login.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExtensao, "marapa.extensao")

namespace marapa::extensao {

const QString Extensao::kServico = QStringLiteral("org.marapa.Marapa");
const QString Extensao::kCaminho = QStringLiteral("/Compartilhar");

namespace {

QString versaoDoCliente()
{
    // Joins the connection's three version constants with dots into "major.minor.revision".
    return QString::number(core::Conexao::kVersaoMaior) + QLatin1Char('.') +
           QString::number(core::Conexao::kVersaoMenor) + QLatin1Char('.') +
           QString::number(core::Conexao::kVersaoRevisao);
}

} // namespace

// The Anfitriao lambdas capture the client by reference, so the client must outlive this object.
Extensao::Extensao(core::Cliente &cliente, core::Login &login, std::function<void()> desligar,
                   QObject *parent)
    : QObject(parent), m_cliente(cliente),
      m_servico(m_tabela, cliente.dialogos(),
                Anfitriao{[&cliente] { return cliente.conexao.conectado(); },
                          [&cliente](const QString &linha) { cliente.EnviarLinha(linha); },
                          std::move(desligar), versaoDoCliente()})
{
    cliente.despachante.setOfertaExtensao([this](const QString &token, const QString &linha) {
        // Whatever entregar returns is handed back to the dispatcher as the result of the offer.
        return m_tabela.entregar(token, linha);
    });
    connect(&login, &core::Login::identificado, this,
            [this] { m_tabela.avisarTodos(QStringLiteral("registrar")); });
    connect(&cliente.conexao, &core::Conexao::conexaoFechada, this,
            [this] { m_tabela.avisarTodos(QStringLiteral("desconectar")); });
}

Extensao::~Extensao()
{
    // Cleared even when nothing was published, since the constructor always sets this hook.
    m_cliente.despachante.setOfertaExtensao({});
    if (!m_barramento)
        return;
    m_barramento->unregisterService(kServico);
    m_barramento->unregisterObject(kCaminho);
}

bool Extensao::publicar(QDBusConnection barramento)
{
    // A second call after a success changes nothing and reports true.
    if (m_barramento)
        return true;
    if (!barramento.isConnected()) {
        qCWarning(lcExtensao) << "no session bus; the extension interface is off:"
                              << barramento.lastError().message();
        return false;
    }
    // The object is exported before the name is claimed, so a failed claim below has to unexport
    // it again.
    if (!barramento.registerObject(kCaminho, &m_servico, QDBusConnection::ExportAllSlots)) {
        qCWarning(lcExtensao) << "could not publish" << kCaminho
                              << "; the extension interface is off";
        return false;
    }
    // With queueing and replacement both refused, a name held by another process gives a reply
    // other than ServiceRegistered at once instead of a place in line.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> nome =
        barramento.interface()->registerService(kServico,
                                                QDBusConnectionInterface::DontQueueService,
                                                QDBusConnectionInterface::DontAllowReplacement);
    if (!nome.isValid() || nome.value() != QDBusConnectionInterface::ServiceRegistered) {
        barramento.unregisterObject(kCaminho);
        qCWarning(lcExtensao) << kServico
                              << "is taken (another client runs?); the extension interface is off";
        return false;
    }
    // Stored only after both steps succeed; publicada() and the destructor depend on it.
    m_barramento = barramento;
    return true;
}

QStringList Extensao::programasExtras(const core::Pastas &pastas)
{
    const QDir pasta(pastas.naAplicacao(QStringLiteral("Extra")));
    QStringList caminhos;
    // Lists only regular files, sorted by name, so subfolders are skipped and a missing folder
    // gives an empty list.
    const QStringList nomes = pasta.entryList(QDir::Files, QDir::Name);
    for (const QString &nome : nomes)
        caminhos.append(pasta.absoluteFilePath(nome));
    return caminhos;
}

} // namespace marapa::extensao
