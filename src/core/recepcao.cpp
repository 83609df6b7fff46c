// The receiving side of the connection: the socket's bytes cut into lines and chunks,
// keep-alives answered, and units handed to the dispatcher in arrival order.
//
// Bytes are framed when they are needed: while the dispatcher is free, it frames each unit as
// it takes it (its bytes are then still in the cache). Whenever the dispatcher cannot take
// units (busy in a dialog, a login exchange reading lines itself, another phase), everything
// received is framed at once and queued, so keep-alives among it are answered right away.
// The helpers on the way of every line are forced inline.
#include "core/conexao.h"

#include <QEventLoop>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConexao)

namespace marapa::core {

namespace Botoes = plataforma::Botoes;
using plataforma::Soquete;
using protocolo::Quadro;

bool Conexao::lerPedaco()
{
    // In pieces of moderate size: a piece is freed once its units were taken, and the next
    // one reuses its memory instead of fresh pages of the system.
    constexpr qint64 kPedaco = 64 * 1024;
    if (m_soquete.BytesReceived() <= 0)
        return false;
    m_enquadrador.soltarBlocoLido();
    m_enquadrador.adicionar(m_soquete.ler(kPedaco));
    return true;
}

void Conexao::lerSoquete()
{
    enquadrar(Enquadramento::Tudo);
    while (lerPedaco())
        enquadrar(Enquadramento::Tudo);
    m_enquadrador.soltarBlocoLido();
}

void Conexao::entregar(const QByteArray &bytes)
{
    m_enquadrador.adicionar(bytes);
    enquadrar(Enquadramento::Tudo);
    m_enquadrador.soltarBlocoLido();
}

Q_ALWAYS_INLINE protocolo::Posicao Conexao::proximaEnquadrada()
{
    for (;;) {
        const qsizetype antes = m_enquadrador.pendentes();
        const protocolo::Posicao p = m_enquadrador.proximaPosicao();
        // A discarded stretch may have been dropped: look again until nothing moves.
        if (p.tipo != Quadro::Tipo::Nenhum || m_enquadrador.pendentes() == antes)
            return p;
    }
}

Q_ALWAYS_INLINE QByteArrayView Conexao::dadosDe(const protocolo::Posicao &p) const
{
    return QByteArrayView(m_enquadrador.bloco()).sliced(p.inicio, p.tamanho);
}

Q_ALWAYS_INLINE bool Conexao::responderKeepAlive(const protocolo::Posicao &p)
{
    // "P" alone or followed by a blank.
    const QByteArrayView dados = dadosDe(p);
    if (p.tipo != Quadro::Tipo::Linha || dados.isEmpty() || dados.front() != 'P' ||
        (dados.size() > 1 && dados[1] != ' '))
        return false;
    if (conectado())
        EnviarBruto(dados.toByteArray() + '\n');
    return true;
}

bool Conexao::enquadrar(Enquadramento ate)
{
    for (;;) {
        const protocolo::Posicao p = proximaEnquadrada();
        if (p.tipo == Quadro::Tipo::Nenhum)
            return false;
        if (responderKeepAlive(p))
            continue;
        if (p.tipo == Quadro::Tipo::Fragmento && podeTratarFragmentoJa()) {
            // Nothing waits before it: the chunk goes to the file and is acknowledged now,
            // sparing a pass of the event loop per chunk of a download.
            m_receptorFragmentos(p.prefixo, dadosDe(p));
            continue;
        }
        m_quadros.acrescentar(m_enquadrador.bloco(), p);
        if (ate == Enquadramento::PrimeiraUnidade)
            return true;
    }
}

bool Conexao::podeTratarFragmentoJa() const
{
    // Chunks are written and acknowledged without dialogs or event loops, so handling one
    // here keeps the order of the stream as long as nothing is queued or being handled.
    return m_receptorFragmentos && m_quadros.vazia() && !m_despachando && !m_chegadaOcupada &&
           fase() == QLatin1String("0");
}

Q_ALWAYS_INLINE protocolo::FilaUnidades::Unidade Conexao::proximaUnidade()
{
    if (!m_quadros.vazia())
        return m_quadros.tirar();
    // The units taken so far are done with: their blocks go, so the framer can append to its
    // own block again.
    m_quadros.soltar();
    for (;;) {
        const protocolo::Posicao p = proximaEnquadrada();
        if (p.tipo == Quadro::Tipo::Nenhum) {
            if (lerPedaco())
                continue;
            return {};
        }
        if (responderKeepAlive(p))
            continue;
        // A line is decoded into the arguments' own text before anything else runs; a chunk
        // goes through the queue, which keeps its block while the chunk is written.
        if (p.tipo == Quadro::Tipo::Linha)
            return {p.tipo, p.prefixo, dadosDe(p)};
        m_quadros.acrescentar(m_enquadrador.bloco(), p);
        return m_quadros.tirar();
    }
}

bool Conexao::temUnidades() const
{
    return !m_quadros.vazia() || m_enquadrador.temCompleto() || m_soquete.BytesReceived() > 0;
}

QString Conexao::ReceberLinha()
{
    receber();
    return buffer();
}

bool Conexao::receber()
{
    const protocolo::FilaUnidades::Unidade quadro = proximaUnidade();
    if (quadro.tipo == Quadro::Tipo::Linha) {
        // Decoded over the previous line, in the same storage.
        m_argumentos.decodificar(quadro.dados);
        return true;
    }
    m_argumentos.limpar();
    switch (quadro.tipo) {
    case Quadro::Tipo::Linha:
        break;
    case Quadro::Tipo::Fragmento:
        if (m_receptorFragmentos)
            m_receptorFragmentos(quadro.prefixo, quadro.dados);
        break;
    case Quadro::Tipo::FragmentoDescartado:
        qCWarning(lcConexao) << "transfer chunk without terminator discarded";
        if (m_aoFragmentoInvalido)
            m_aoFragmentoInvalido();
        break;
    case Quadro::Tipo::LinhaDescartada:
        qCWarning(lcConexao) << "over-long line discarded";
        break;
    case Quadro::Tipo::Nenhum:
        // A close by the server is handled by its own event; anything else is reported.
        if (!conectado() && estado() != Soquete::Fechando && m_jogador.identificado()) {
            m_dialogos.Mensagem(QStringLiteral("Conexão perdida!"), Botoes::IconeErro,
                                QStringLiteral("Marapa"));
            DesconectarServidor();
        }
        return false;
    }
    return true;
}

QString Conexao::AguardarLinha()
{
    for (;;) {
        const QString linha = ReceberLinha();
        if (!linha.isEmpty() || buffer().size() == 1)
            return linha;
        if (temUnidades())
            continue;
        if (!conectado())
            return {};
        QEventLoop laco;
        connect(&m_soquete, &Soquete::DadosChegaram, &laco, &QEventLoop::quit);
        connect(&m_soquete, &Soquete::estadoMudou, &laco, &QEventLoop::quit);
        laco.exec();
    }
}

bool Conexao::despachoLivre() const
{
    return !m_despachando && !m_chegadaOcupada && fase() == QLatin1String("0") && m_despachar;
}

void Conexao::aoChegarDados()
{
    // The dispatcher runs from the event loop, never inside the socket's arrival signal, which
    // the socket does not send again while a handler of it is still running (a message box
    // left open would stop all reading). While it is free, chunks and keep-alives are handled
    // here up to the first unit it has to take; it frames the rest as it goes.
    if (despachoLivre()) {
        while (m_quadros.vazia() && !enquadrar(Enquadramento::PrimeiraUnidade) && lerPedaco()) {
        }
    } else {
        lerSoquete();
    }
    if (temUnidades())
        agendarDespacho();
}

void Conexao::aoBloquearLaco()
{
    // An event loop inside a handler (a dialog) is about to wait: what came and was not framed
    // yet is framed now, so keep-alives among it are answered while the dispatcher waits.
    if ((m_despachando || m_chegadaOcupada) && temUnidades())
        lerSoquete();
}

void Conexao::despacharPendentes()
{
    if (!despachoLivre()) {
        lerSoquete();
        return;
    }
    if (!temUnidades())
        return;
    m_chegadaOcupada = true;
    m_despachar();
    m_chegadaOcupada = false;
    // A run may end early (a handler leaving): come back for the rest
    // from the event loop, so other events run in between.
    if (temUnidades())
        agendarDespacho();
}

} // namespace marapa::core
