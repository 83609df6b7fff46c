#include "core/transferencias/transferencias.h"

#include "platform/arquivos.h"

#include <QFileInfo>

Q_LOGGING_CATEGORY(lcTransferencias, "marapa.transferencias")

namespace marapa::transferencias {

namespace Botoes = plataforma::Botoes;

// Binds the dispatcher tokens and connection callbacks to this object; the destructor replaces the
// same tokens one by one, so the two token lists must stay in step.
Transferencias::Transferencias(core::Cliente &cliente, QObject *parent)
    : QObject(parent), m_cliente(cliente), m_faltando(cliente.arquivosFaltando),
      m_confianca(cliente.config(), cliente.dialogos(), cliente.lancador())
{
    // Registered so Progresso can be carried by queued signal connections.
    qRegisterMetaType<Progresso>();
    m_envFoto.setObjectName(QStringLiteral("env_foto"));
    m_envBandeira.setObjectName(QStringLiteral("env_bandeira"));
    m_recExtra.setObjectName(QStringLiteral("rec_extra"));
    m_tmrMudanca.setObjectName(QStringLiteral("tmr_Mudança"));
    for (plataforma::Temporizador *t : {&m_envFoto, &m_envBandeira, &m_recExtra, &m_tmrMudanca})
        t->setParent(this);

    // Both upload timers share aoTiqueEnvio; only the code string passed with each tick tells the
    // photo upload from the flag upload.
    connect(&m_envFoto, &plataforma::Temporizador::Timer, this,
            [this] { aoTiqueEnvio(m_envFoto, QStringLiteral("0")); });
    connect(&m_envBandeira, &plataforma::Temporizador::Timer, this,
            [this] { aoTiqueEnvio(m_envBandeira, QStringLiteral("5")); });
    connect(&m_recExtra, &plataforma::Temporizador::Timer, this, &Transferencias::aoTiqueExtra);

    core::Despachante &d = m_cliente.despachante;
    const std::pair<const char *, Tipo> cabecalhos[] = {{"aBanner", Tipo::Banner},
                                                        {"aExtra", Tipo::Extra},
                                                        {"aFoto", Tipo::Foto},
                                                        {"aImagem", Tipo::Imagem},
                                                        {"aSom", Tipo::Som}};
    // Each header token is bound to its own Tipo, which aoCabecalho receives with the command.
    for (const auto &[token, tipo] : cabecalhos) {
        // The Tipo is copied into the lambda, since the structured binding refers to a local array
        // that ends with the constructor.
        d.registrar(QString::fromLatin1(token),
                    [this, tipo = tipo](const core::Comando &c) { aoCabecalho(tipo, c); });
    }
    d.registrar(QStringLiteral("aF"), [this](const core::Comando &) { aoConcluirDownload(); });
    d.registrar(QStringLiteral("aR"), [this](const core::Comando &) { aoPedirProximo(); });
    d.registrar(QStringLiteral("b"), [this](const core::Comando &c) { aoBanner(c); });
    d.registrar(QStringLiteral("b-"), [this](const core::Comando &c) { aoApagarBanner(c); });

    core::Conexao &conexao = m_cliente.conexao;
    // Raw chunks from the connection reach aoFragmento together with their prefix byte.
    conexao.setReceptorFragmentos(
        [this](char prefixo, QByteArrayView dados) { aoFragmento(prefixo, dados); });
    conexao.setAoFragmentoInvalido([this] { aoFragmentoInvalido(); });
    connect(&conexao, &core::Conexao::conexaoAberta, this, &Transferencias::aoAbrirConexao);
    connect(&conexao, &core::Conexao::conexaoFechada, this, &Transferencias::aoFecharConexao);
}

Transferencias::~Transferencias()
{
    // The destroyed-watch and both connection callbacks are dropped, so nothing calls back into
    // this object once it is gone.
    QObject::disconnect(m_vigia);
    m_cliente.conexao.setReceptorFragmentos({});
    m_cliente.conexao.setAoFragmentoInvalido({});
    // Each token gets a do-nothing handler, so a later command with that token no longer reaches
    // this destroyed object.
    for (const char *token :
         {"aBanner", "aExtra", "aFoto", "aImagem", "aSom", "aF", "aR", "b", "b-"})
        m_cliente.despachante.registrar(QString::fromLatin1(token), [](const core::Comando &) {});
    // The player's target is cleared only when it points at one of this object's timers, which die
    // with it; a target owned by a window is left unchanged.
    if (m_cliente.jogador.AlvoTransferencia == &m_tmrMudanca ||
        m_cliente.jogador.AlvoTransferencia == &m_envFoto ||
        m_cliente.jogador.AlvoTransferencia == &m_envBandeira ||
        m_cliente.jogador.AlvoTransferencia == &m_recExtra)
        m_cliente.jogador.AlvoTransferencia = nullptr;
}

// Targets ----------------------------------------------------------------------------------

bool Transferencias::ocupado() const
{
    return !m_cliente.jogador.AlvoTransferencia.isNull();
}

bool Transferencias::podeEnviar() const
{
    return m_cliente.conexao.conectado();
}

void Transferencias::liberarAlvoSemTag()
{
    // A target with an empty tag carries no file, so it is released instead of blocking new
    // requests.
    if (ocupado() && tagDe(m_cliente.jogador.AlvoTransferencia).isEmpty())
        limparAlvo();
}

// Returns false without sending while a tagged target is set or the connection is down; otherwise
// the target is set before the line goes out.
bool Transferencias::tentarPedir(QObject *alvo, const QString &tag, const QString &linha)
{
    liberarAlvoSemTag();
    if (ocupado() || !podeEnviar())
        return false;
    definirAlvo(alvo, tag);
    m_cliente.EnviarLinha(linha);
    return true;
}

// Only one object is watched at a time: the old destroyed-connection is cut before the new one is
// made. The tag is kept aside because the target's own copy dies with it.
void Transferencias::definirAlvo(QObject *alvo, const QString &tag)
{
    definirTag(alvo, tag);
    m_cliente.jogador.AlvoTransferencia = alvo;
    QObject::disconnect(m_vigia);
    m_vigiado = alvo;
    m_tagVigiada = tag;
    m_vigia = connect(alvo, &QObject::destroyed, this, &Transferencias::aoDestruirAlvo);
}

void Transferencias::limparAlvo()
{
    m_cliente.jogador.AlvoTransferencia = nullptr;
    QObject::disconnect(m_vigia);
    m_vigiado = nullptr;
}

void Transferencias::aoDestruirAlvo(QObject *objeto)
{
    // The window that asked closed while its file is in transit: the stand-in keeps the
    // transfer's place so nobody starts another one before this one ends.
    if (objeto != m_vigiado || !m_cliente.jogador.AlvoTransferencia.isNull())
        return;
    definirAlvo(&m_tmrMudanca, m_tagVigiada);
}

// Lookups ----------------------------------------------------------------------------------

QPixmap Transferencias::PedirFoto(const QString &apelido, bool pedir, QObject *alvo)
{
    if (apelido.isEmpty())
        return {};
    // The player's own photo comes from ArquivoFoto and is never requested from the server.
    if (apelido == m_cliente.jogador.Apelido) {
        const QString &proprio = m_cliente.jogador.ArquivoFoto;
        return proprio.isEmpty() ? QPixmap() : QPixmap(proprio);
    }
    // Names that are not one plain path component are rejected before any file name is built from
    // them.
    if (!plataforma::componenteSimples(apelido))
        return {};
    const QString arquivo = apelido + QStringLiteral(".foto");
    // A name the server has already reported missing is not asked for again.
    if (m_faltando.contem(arquivo))
        return {};
    const QString caminho = m_cliente.pastas().naTemporaria(QStringLiteral("Fotos/") + arquivo);
    if (QFileInfo::exists(caminho))
        return QPixmap(caminho);
    // Runs even when pedir is false, so a plain lookup also frees a tagless target.
    liberarAlvoSemTag();
    if (pedir) {
        tentarPedir(alvoOuMudanca(alvo, dynamic_cast<AlvoImagem *>(alvo) != nullptr), arquivo,
                    QStringLiteral("aI 1 :") + apelido);
    }
    return {};
}

QPixmap Transferencias::PedirImagem(const QString &nome, bool pedir, QObject *alvo)
{
    // Same steps as PedirFoto, but the name itself is the file name, looked up under Temp.
    if (nome.isEmpty() || !plataforma::componenteSimples(nome) || m_faltando.contem(nome))
        return {};
    const QString caminho = m_cliente.pastas().naTemporaria(QStringLiteral("Temp/") + nome);
    if (QFileInfo::exists(caminho))
        return QPixmap(caminho);
    liberarAlvoSemTag();
    if (pedir) {
        tentarPedir(alvoOuMudanca(alvo, dynamic_cast<AlvoImagem *>(alvo) != nullptr), nome,
                    QStringLiteral("aI 7 :") + nome);
    }
    return {};
}

bool Transferencias::faltando(const QString &nomeArquivo) const
{
    return m_faltando.contem(nomeArquivo);
}

bool Transferencias::pedirBanner(const QString &nome, QObject *navegador)
{
    if (!plataforma::componenteSimples(nome))
        return false;
    return tentarPedir(alvoOuMudanca(navegador, dynamic_cast<AlvoNavegador *>(navegador)), nome,
                       QStringLiteral("aI 2 :") + nome);
}

bool Transferencias::pedirSom(const QString &nome, QObject *alvo)
{
    if (!plataforma::componenteSimples(nome))
        return false;
    return tentarPedir(alvoOuMudanca(alvo, alvo != nullptr), nome, QStringLiteral("aI 4 ") + nome);
}

// Errors -----------------------------------------------------------------------------------

void Transferencias::ErroArq(const QString &texto)
{
    m_cliente.dialogos().Mensagem(texto, Botoes::IconeErro,
                                  QStringLiteral("Erro na transferência"));
    // Both the download and the upload in progress are dropped. The target then loses its tag
    // before it is released, so whoever still holds it carries no file name.
    m_recebimento.reset();
    m_envio.reset();
    if (QObject *alvo = m_cliente.jogador.AlvoTransferencia) {
        definirTag(alvo, QString());
        limparAlvo();
    }
}

void Transferencias::ErroIarq()
{
    QObject *alvo = m_cliente.jogador.AlvoTransferencia;
    if (!alvo)
        return;
    // The tag is recorded as missing, so later lookups for that name return empty without asking.
    m_faltando.adicionar(tagDe(alvo));
    // When the extra-application timer was the target, the pending updater version is forgotten.
    if (alvo == &m_recExtra)
        m_versaoAtualizacao.clear();
    definirTag(alvo, QString());
    limparAlvo();
}

// Connection -------------------------------------------------------------------------------

void Transferencias::aoAbrirConexao()
{
    // The connection already forgot the target.
    limparAlvo();
    // Resets the bar to hidden, zero progress and no text.
    esconderBarra();
}

void Transferencias::aoFecharConexao()
{
    // Checked before the resets below, because m_envio is null after them.
    const bool enviandoFoto = m_envio && m_cliente.jogador.AlvoTransferencia == &m_envFoto;
    m_recebimento.reset();
    m_envio.reset();
    if (enviandoFoto) {
        // An interrupted photo upload is abandoned: the player's photo file and the upload timer's
        // tag are cleared, while the target itself is left as it is.
        m_cliente.jogador.ArquivoFoto.clear();
        m_envFoto.Tag.clear();
        m_cliente.dialogos().Mensagem(
            QStringLiteral("Não foi possível enviar sua foto ao servidor!"),
            Botoes::IconeInformacao, QStringLiteral("Marapa"));
    }
}

// Progress bar -----------------------------------------------------------------------------

void Transferencias::publicar()
{
    Q_EMIT progressoMudou(m_progresso);
}

void Transferencias::mostrarBarra()
{
    m_progresso.visivel = true;
    publicar();
}

void Transferencias::esconderBarra()
{
    m_progresso.visivel = false;
    m_progresso.fracao = 0.0;
    m_progresso.texto.clear();
    publicar();
}

} // namespace marapa::transferencias
