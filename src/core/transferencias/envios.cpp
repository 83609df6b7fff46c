// Uploads of the photo and the team flag, extra applications and the updater.
#include "core/transferencias/transferencias.h"

#include "core/programas.h"
#include "platform/arquivos.h"

namespace marapa::transferencias {

void Transferencias::enviarFoto(const QString &caminho)
{
    if (caminho.isEmpty() || !podeEnviar())
        return;
    // The upload replaces the photo on the server: until it is complete the old one stays.
    m_envFoto.Tag = caminho;
    // The timer's tick (aoTiqueEnvio) opens the file named in Tag and starts the upload once no
    // transfer is busy.
    m_envFoto.setEnabled(true);
}

void Transferencias::enviarBandeira(const QString &caminho)
{
    // Unlike enviarFoto, this does not check podeEnviar here; aoTiqueEnvio still checks it on each
    // tick.
    if (caminho.isEmpty())
        return;
    m_envBandeira.Tag = caminho;
    m_envBandeira.setEnabled(true);
}

void Transferencias::receberExtra(const QString &nome)
{
    // Names that are not one plain path component are dropped before any request is made.
    if (!plataforma::componenteSimples(nome))
        return;
    m_recExtra.Tag = nome;
    m_recExtra.setEnabled(true);
}

void Transferencias::pedirAtualizador(const QString &versao)
{
    if (!core::Programas::versaoSimples(versao))
        return;
    m_versaoAtualizacao = versao;
    const core::Programas programas(m_cliente.pastas(), m_cliente.lancador());
    // When Programas::atualizador returns a program for this version and host, it is started at
    // once and the pending version is cleared, so no later download is treated as the updater.
    if (programas.atualizador(versao, m_cliente.conexao.sck().RemoteHost)) {
        iniciarAtualizador();
        m_versaoAtualizacao.clear();
        return;
    }
    // Otherwise the updater is requested as an extra; m_versaoAtualizacao stays set so that
    // destinoDe places the file as the updater.
    receberExtra(nomeDoAtualizador());
}

void Transferencias::iniciarAtualizador()
{
    const core::Programas programas(m_cliente.pastas(), m_cliente.lancador());
    m_confianca.iniciar(
        programas.atualizador(m_versaoAtualizacao, m_cliente.conexao.sck().RemoteHost),
        m_cliente.pastas().aplicacao());
}

void Transferencias::aoTiqueEnvio(plataforma::Temporizador &timer, const QString &codigo)
{
    if (ocupado() || !podeEnviar())
        return;
    // The timer is stopped first so a failure below does not retry on every tick; clearing Tag
    // drops the request.
    timer.setEnabled(false);
    auto envio = std::make_unique<Envio>();
    if (timer.Tag.isEmpty() || !envio->abrir(timer.Tag)) {
        qCWarning(lcTransferencias) << "cannot read" << timer.Tag << "for the upload";
        timer.Tag.clear();
        return;
    }
    m_envio = std::move(envio);
    definirAlvo(&timer, timer.Tag);
    // Announces the upload with its code and its size in bytes; chunks go out only when the server
    // asks, through aoPedirProximo.
    m_cliente.EnviarLinha(QStringLiteral("aI ") + codigo + QLatin1Char(' ') +
                          QString::number(m_envio->tamanho()));
    m_progresso.fracao = 0.0;
    m_progresso.texto.clear();
    mostrarBarra();
}

void Transferencias::aoTiqueExtra()
{
    if (ocupado() || !podeEnviar())
        return;
    m_recExtra.setEnabled(false);
    if (m_recExtra.Tag.isEmpty())
        return;
    definirAlvo(&m_recExtra, m_recExtra.Tag);
    m_cliente.EnviarLinha(QStringLiteral("aI 3 :") + m_recExtra.Tag);
    m_progresso.fracao = 0.0;
    m_progresso.texto.clear();
    mostrarBarra();
}

void Transferencias::aoPedirProximo()
{
    if (!m_envio)
        return; // nothing is being sent
    // The bar is made visible here only when the player's Porcentagem flag is set.
    if (m_cliente.jogador.Porcentagem)
        m_progresso.visivel = true;
    // The fraction reflects the bytes read so far, before this request's chunk is read.
    m_progresso.fracao = Progresso::fracaoDe(m_envio->lidos(), m_envio->tamanho());
    publicar();
    // A request that arrives after the last chunk ends the upload as complete.
    if (m_envio->terminou()) {
        terminarEnvio(true);
        return;
    }
    const QByteArray fragmento = m_envio->proximoFragmento();
    if (fragmento.isEmpty()) {
        // The file shrank or cannot be read any more: the server ends the incomplete upload.
        qCWarning(lcTransferencias) << "upload ended early: the file cannot be read";
        terminarEnvio(false);
        return;
    }
    m_cliente.conexao.EnviarBruto(fragmento);
}

void Transferencias::terminarEnvio(bool completo)
{
    // The same closing line is sent whether or not the upload completed.
    m_cliente.EnviarLinha(QStringLiteral("aF +"));
    m_envio.reset();
    QObject *alvo = m_cliente.jogador.AlvoTransferencia;
    // Only a complete photo upload replaces the recorded photo file; m_envFoto.Tag is read before
    // definirTag clears it.
    if (completo && alvo == &m_envFoto && !m_envFoto.Tag.isEmpty())
        m_cliente.jogador.ArquivoFoto = m_envFoto.Tag;
    definirTag(alvo, QString());
    limparAlvo();
    esconderBarra();
}

} // namespace marapa::transferencias
