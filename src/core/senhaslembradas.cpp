/*
 * Keeps the per-nickname value of the settings' Usuário section and the secret store in step.
 * Every store request raises m_pendentes through iniciada and lowers it in its answer through
 * terminada, which emits concluidas at zero, the signal aguardar waits on. m_versoes gives each
 * change of a nickname a number, so a store answer arriving after a newer change leaves the
 * settings alone. lembrar answers later through the event loop, from the run's cache, a legacy
 * value or the store.
 */
#include "core/senhaslembradas.h"

#include "ciphers/crypt.h"

#include <QEventLoop>
#include <QTimer>

namespace marapa::core {

namespace {
const QString kUsuario = QStringLiteral("Usuário");
const QString kPadrao = QStringLiteral("Padrão");
} // namespace

SenhasLembradas::SenhasLembradas(plataforma::Configuracoes &config, plataforma::Segredos &segredos,
                                 QObject *parent)
    : QObject(parent), m_config(config), m_segredos(&segredos)
{
}

SenhasLembradas *SenhasLembradas::anexar(Cliente &cliente, plataforma::Segredos &segredos)
{
    // The previous instance goes first, so doCliente, which takes the client's direct child of
    // this type, can only find the new one.
    delete doCliente(cliente);
    return new SenhasLembradas(cliente.config(), segredos, &cliente);
}

SenhasLembradas *SenhasLembradas::doCliente(Cliente &cliente)
{
    return cliente.findChild<SenhasLembradas *>(QString(), Qt::FindDirectChildrenOnly);
}

QString SenhasLembradas::marcador()
{
    // U+27E8 and U+27E9 have no byte in Windows-1252.
    return QStringLiteral("\u27E8chaveiro\u27E9");
}

void SenhasLembradas::migrar()
{
    const auto pares = m_config.lerSecao(kUsuario);
    for (const auto &[apelido, valor] : pares) {
        // Padrão holds the last nickname, not a password; empty values and markers have nothing to
        // migrate.
        if (apelido != kPadrao && !valor.isEmpty() && valor != marcador())
            migrarValor(apelido, valor);
    }
}

QString SenhasLembradas::migrarValor(const QString &apelido, const QString &valor)
{
    const QString senha = cifras::Crypt().Decode(valor, apelido, false, false, true);
    m_conhecidas.insert(apelido, senha);
    gravarNoCofre(apelido, senha);
    return senha;
}

void SenhasLembradas::lembrar(const QString &apelido, QObject *contexto, AoLembrar aoLembrar)
{
    QPointer<QObject> vivo(contexto);
    auto entregar = [vivo, aoLembrar = std::move(aoLembrar)](const QString &senha) {
        if (vivo)
            aoLembrar(senha);
    };
    // The timer lambda keeps its own copy of entregar, so the reference captured here is only used
    // during this call.
    auto entregarDepois = [this, &entregar](const QString &senha) {
        QTimer::singleShot(0, this, [entregar, senha] { entregar(senha); });
    };

    if (apelido.isEmpty() || apelido == kPadrao)
        return entregarDepois(QString());
    if (m_conhecidas.contains(apelido))
        return entregarDepois(m_conhecidas.value(apelido));
    const QString valor = m_config.ler(kUsuario, apelido);
    if (valor.isEmpty())
        return entregarDepois(QString());
    if (valor != marcador())
        return entregarDepois(migrarValor(apelido, valor));
    if (!m_segredos)
        return entregarDepois(QString());

    iniciada();
    m_segredos->ler(apelido, this,
                    [this, entregar](plataforma::Segredos::Estado estado, const QString &senha) {
                        entregar(estado == plataforma::Segredos::Estado::Ok ? senha : QString());
                        terminada();
                    });
}

void SenhasLembradas::guardar(const QString &apelido, const QString &senha, bool salvar)
{
    if (apelido.isEmpty() || apelido == kPadrao)
        return;
    // Read before gravarValor empties the value below, which would otherwise hide a marker.
    const bool talvezNoCofre =
        m_config.ler(kUsuario, apelido) == marcador() || m_conhecidas.contains(apelido);
    if (salvar && !senha.isEmpty()) {
        m_conhecidas.insert(apelido, senha);
        gravarNoCofre(apelido, senha);
        return;
    }
    m_conhecidas.remove(apelido);
    // Invalidates the marker write of any store save still outstanding: a save taken as version 1,
    // then this forget raising it to 2, and the save's late success finds 2 != 1 and writes
    // nothing.
    ++m_versoes[apelido];
    gravarValor(apelido, QString());
    if (!talvezNoCofre || !m_segredos)
        return;
    iniciada();
    m_segredos->apagar(apelido, this, [this](bool) { terminada(); });
}

void SenhasLembradas::gravarNoCofre(const QString &apelido, const QString &senha)
{
    // The marker goes in only once the store holds the password.
    const int versao = ++m_versoes[apelido];
    gravarValor(apelido, QString());
    if (!m_segredos)
        return;
    iniciada();
    m_segredos->gravar(apelido, senha, this, [this, apelido, versao](bool ok) {
        if (ok && m_versoes.value(apelido) == versao)
            gravarValor(apelido, marcador());
        terminada();
    });
}

void SenhasLembradas::gravarValor(const QString &apelido, const QString &valor)
{
    m_config.gravar(kUsuario, apelido, valor);
    m_config.sincronizar();
}

void SenhasLembradas::terminada()
{
    if (--m_pendentes == 0)
        Q_EMIT concluidas();
}

bool SenhasLembradas::aguardar(int limiteMs)
{
    if (m_pendentes == 0)
        return true;
    QEventLoop laco;
    connect(this, &SenhasLembradas::concluidas, &laco, &QEventLoop::quit);
    QTimer::singleShot(limiteMs, &laco, &QEventLoop::quit);
    laco.exec();
    return m_pendentes == 0;
}

} // namespace marapa::core
