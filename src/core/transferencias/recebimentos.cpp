// Downloads: headers, chunks, completion and where each kind of file is put.
#include "core/transferencias/transferencias.h"

#include "core/protocolo/numeros.h"

#include <QPixmap>

namespace marapa::transferencias {

namespace Botoes = plataforma::Botoes;

// Sends the raw line "aR <bytes>"; nothing is sent while disconnected.
void Transferencias::confirmar(qint64 bytes)
{
    // Acknowledgements are paced by the server's chunks, one per chunk, so they go out at
    // once instead of waiting behind the player's lines in the send throttle.
    if (m_cliente.conexao.conectado())
        m_cliente.conexao.EnviarBruto("aR " + QByteArray::number(bytes) + '\n');
}

void Transferencias::aoCabecalho(Tipo tipo, const core::Comando &comando)
{
    // The header carries the name in args[2] and the expected size in args[1].
    const QString nome = comando.args[2];
    const qint64 esperado = protocolo::Val(comando.args[1]);
    // A new header ends whatever download was still open.
    m_recebimento.reset();
    const Destino destino =
        destinoDe(tipo, nome, m_cliente.pastas(), !m_versaoAtualizacao.isEmpty());
    // A Recebimento is created even for a refused name, so the chunks keep being acknowledged and
    // the server can finish.
    m_recebimento = std::make_unique<Recebimento>(tipo, nome, destino, esperado);
    if (destino.colocacao == Colocacao::Recusado)
        qCWarning(lcTransferencias) << "download with an unusable file name refused:" << nome;
    else if (!m_recebimento->valido())
        qCWarning(lcTransferencias) << "cannot write" << destino.recebendo;
    // An acknowledgement of 0 bytes is sent for every header, refused or not.
    confirmar(0);
    m_progresso.dica = dicaDe(tipo, nome);
    // Extras and sounds show the bar regardless of the Porcentagem flag; other kinds wait for it
    // in aoFragmento.
    if (tipo == Tipo::Extra || tipo == Tipo::Som)
        m_progresso.visivel = true;
    publicar();
}

void Transferencias::aoFragmento(char prefixo, QByteArrayView dados)
{
    if (!m_recebimento)
        return; // no header announced it: nothing to write and nothing to acknowledge
    if (m_cliente.jogador.Porcentagem)
        m_progresso.visivel = true;
    // Validity is read before writing, so a write failure is logged once, at the chunk where it
    // happens.
    const bool gravando = m_recebimento->valido();
    m_recebimento->escrever(dados);
    if (gravando && !m_recebimento->valido())
        qCWarning(lcTransferencias) << "write failed; the download will store nothing";
    m_progresso.fracao = Progresso::fracaoDe(m_recebimento->recebidos(), m_recebimento->esperado());
    // Only chunks with prefix 'X' refresh the text; others keep the previous text.
    if (prefixo == 'X') {
        m_progresso.texto =
            Progresso::textoDe(tagDe(m_cliente.jogador.AlvoTransferencia),
                               m_recebimento->recebidos(), m_recebimento->esperado());
    }
    publicar();
    // The acknowledgement is the running total of payload bytes, counted even when nothing is
    // stored.
    confirmar(m_recebimento->recebidos());
}

void Transferencias::aoFragmentoInvalido()
{
    // A chunk whose terminator never came: its bytes were thrown away, so the file cannot be
    // completed.
    if (m_recebimento)
        qCWarning(lcTransferencias) << "download of" << m_recebimento->nome() << "ended";
    // The download is dropped without concluir; its destructor removes the partial file if it is
    // still open.
    m_recebimento.reset();
    if (QObject *alvo = m_cliente.jogador.AlvoTransferencia) {
        definirTag(alvo, QString());
        limparAlvo();
    }
    esconderBarra();
}

void Transferencias::aoConcluirDownload()
{
    m_progresso.dica.clear();
    // With no download open, a running upload means this completion line belongs to the upload.
    if (!m_recebimento && m_envio)
        return; // an upload is running; this is not its end
    // Moving out empties m_recebimento before colocar runs; the download is destroyed at the end
    // of the statement.
    if (const std::unique_ptr<Recebimento> recebimento = std::move(m_recebimento))
        colocar(*recebimento, m_cliente.jogador.AlvoTransferencia);
    limparAlvo();
    esconderBarra();
}

void Transferencias::colocar(Recebimento &recebimento, QPointer<QObject> alvo)
{
    const Destino &destino = recebimento.destino();
    if (destino.colocacao == Colocacao::Recusado) {
        // A refused download records the target's Tag as missing; ListaFaltando ignores an empty
        // name, so a missing target adds nothing.
        m_faltando.adicionar(alvo ? tagDe(alvo) : QString());
        definirTag(alvo, QString());
        return;
    }
    // concluir runs for every accepted kind; each case below acts only when it succeeded.
    const bool colocado = recebimento.concluir();
    switch (destino.colocacao) {
    case Colocacao::Foto:
        if (colocado) {
            Q_EMIT fotoChegou(recebimento.nome(), destino.final);
            // The target is held in a QPointer, so a target destroyed during the download yields
            // null and is skipped.
            if (auto *imagem = dynamic_cast<AlvoImagem *>(alvo.data()))
                imagem->receberImagem(QPixmap(destino.final));
        }
        break;
    case Colocacao::Imagem:
        if (colocado) {
            if (auto *imagem = dynamic_cast<AlvoImagem *>(alvo.data()))
                imagem->receberImagem(QPixmap(destino.final));
        }
        break;
    case Colocacao::Banner:
        if (colocado) {
            if (auto *navegador = dynamic_cast<AlvoNavegador *>(alvo.data()))
                navegador->navegar(QUrl::fromLocalFile(destino.final));
            if (m_focarEntrada)
                m_focarEntrada();
        }
        break;
    case Colocacao::Som:
        break;
    case Colocacao::Extra:
        if (colocado) {
            m_cliente.config().gravar(QStringLiteral("Extra"), destino.arquivo,
                                      QStringLiteral("1"));
            m_cliente.dialogos().Mensagem(
                QStringLiteral("O aplicativo extra só terá efeito quando reiniciar o programa!"),
                Botoes::IconeInformacao, QStringLiteral("Marapa"));
        }
        definirTag(alvo, QString());
        break;
    case Colocacao::Atualizador:
        // iniciarAtualizador reads m_versaoAtualizacao, so it must run before the version is
        // cleared.
        if (colocado)
            iniciarAtualizador();
        m_versaoAtualizacao.clear();
        definirTag(alvo, QString());
        break;
    case Colocacao::Recusado:
        break;
    }
    // arquivoRecebido is emitted for every kind that was placed, sounds included.
    if (colocado)
        Q_EMIT arquivoRecebido(recebimento.tipo(), recebimento.nome(), destino.final);
}

} // namespace marapa::transferencias
