// Opening the connection with port stepping, and the automatic reconnection after the server
// went away.
#include "core/conexao.h"

#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcConexao)

namespace marapa::core {

namespace Botoes = plataforma::Botoes;
namespace Resposta = plataforma::Resposta;
using plataforma::Soquete;

void Conexao::adotarEnderecoConfigurado()
{
    // An endpoint set on the socket from outside (start-up, the settings, a redirect) becomes
    // the configured one; what the stepping left there is forgotten, so every new attempt
    // starts again from the configured server.
    const Endereco noSoquete{m_soquete.RemoteHost, m_soquete.RemotePort};
    if (!(noSoquete == m_emUso) || m_configurado.host.isEmpty())
        m_configurado = noSoquete;
    m_soquete.RemoteHost = m_configurado.host;
    m_soquete.RemotePort = m_configurado.porta;
}

void Conexao::tentar(EsperaConexao &espera)
{
    Q_EMIT tentando(m_soquete.RemoteHost, m_soquete.RemotePort);
    m_soquete.Connect();
    aguardarSoquete(espera);
}

void Conexao::tentarEnderecos(EsperaConexao &espera)
{
    setFase(QStringLiteral("2"));
    m_soquete.Close();
    m_soquete.LocalPort = 0;
    adotarEnderecoConfigurado();

    for (int tentativas = 1;; ++tentativas) {
        tentar(espera);
        if (estado() == Soquete::Conectado)
            break;
        if (m_soquete.RemotePort >= kUltimaPorta || tentativas >= kMaximoPortas) {
            // The built-in server is tried last only when it is the configured one: the
            // player's password never goes to an endpoint they did not choose.
            const Endereco padrao{m_hostPadrao, m_portaPadrao};
            if (padrao == m_configurado) {
                m_soquete.Close();
                m_soquete.RemoteHost = padrao.host;
                m_soquete.RemotePort = padrao.porta;
                tentar(espera);
            }
            break;
        }
        m_soquete.Close();
        m_soquete.RemotePort += 1;
    }
    m_emUso = {m_soquete.RemoteHost, m_soquete.RemotePort};
}

void Conexao::agendarReconexao(bool servidorRespondeu)
{
    if (m_reconectando || m_timerReconexao->isActive())
        return;
    const int teto = servidorRespondeu ? kPausaMaximaReconexao : kPausaMaximaSemServidor;
    const qint64 pausa = qint64(m_pausaReconexao) << std::min(m_falhasSeguidas, 5);
    m_timerReconexao->start(int(std::min<qint64>(pausa, teto)));
    qCInfo(lcConexao) << "reconnecting in" << m_timerReconexao->interval() << "ms";
}

void Conexao::reconectar()
{
    if (!m_jogador.identificado() || conectado() || m_reconectando)
        return;
    m_reconectando = true;
    // In the background: no "Conectando" window, whatever box is on screen.
    tentarEnderecos(*m_esperaPadrao);
    const bool respondeu = conectado();
    bool ok = false;
    if (respondeu) {
        anunciar();
        ok = !m_identificar || m_identificar(m_jogador.Apelido, m_jogador.Senha);
        if (ok)
            setFase(QStringLiteral("0"));
    }
    m_reconectando = false;

    if (ok) {
        m_falhasSeguidas = 0;
        m_dialogos.fecharMensagem(textoSemServidor());
        return;
    }
    // The player disconnected meanwhile, or the server refused the login while connected
    // (its message was shown): nothing more to try.
    if (!m_jogador.identificado() || conectado())
        return;
    ++m_falhasSeguidas;
    agendarReconexao(respondeu);
    // The box is about the server not answering; a connection lost during the login is
    // simply tried again.
    if (!respondeu)
        avisarFalhaDeReconexao();
}

void Conexao::avisarFalhaDeReconexao()
{
    if (m_avisoAberto)
        return;
    m_avisoAberto = true;
    // Attempts go on behind the box; one that succeeds closes it.
    const int r = m_dialogos.Mensagem(
        textoSemServidor(), Botoes::RepetirCancelar + Botoes::IconeErro, QStringLiteral("Marapa"));
    m_avisoAberto = false;
    if (r == Resposta::Nenhuma || conectado() || !m_jogador.identificado())
        return;
    if (r == Resposta::Repetir) {
        m_timerReconexao->start(0);
        return;
    }
    DesconectarServidor();
}

} // namespace marapa::core
