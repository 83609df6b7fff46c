/*
 * Runs file transfers over a session's connection. registrar hooks the aI, aR, aF and foto lines
 * into the dispatcher, and pedir turns an aI request into an upload or a download. A download
 * sends one chunk per acknowledgement in confirmado. An upload gathers the chunks that fragmento
 * receives until concluirUpload stores them. The running transfer lives in Sessao::transferencia,
 * so a connection has at most one, and a new request drops the old. Without a Bandeiras object,
 * flag uploads, flag deletion and the flag fallback for photo requests are off.
 */
#include "transferencias.h"

#include "contas.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "nomes.h"
#include "opcoes.h"
#include "quadrostransferencia.h"
#include "registro.h"
#include "sessao.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace marapa::servidor {

using protocolo::Argumentos;

Transferencias::Transferencias(Contexto &contexto) : m_ctx(contexto) {}

void Transferencias::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    d.registrar(QStringLiteral("aI"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    pedir(s, static_cast<int>(protocolo::Val(a[1])), a[2]);
                });
    d.registrar(QStringLiteral("aR"), A::Identificado,
                [this](Sessao &s, const QString &linha, const Argumentos &a) {
                    // A bare "aR" counts as 0 bytes acknowledged, which releases the first chunk
                    // of a download that has just been announced.
                    confirmado(s, linha.contains(QLatin1Char(' ')) ? protocolo::Val(a[1]) : 0);
                });
    d.registrar(QStringLiteral("aF"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &) { concluirUpload(s); });
    d.registrar(QStringLiteral("foto"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // "foto -" deletes the sender's photo, and "foto e" deletes its flag through
                    // Bandeiras. Any other argument does nothing.
                    if (a[1] == QLatin1String("-"))
                        m_ctx.contas.apagarFoto(s.chave());
                    else if (a[1] == QLatin1String("e") && m_bandeiras)
                        m_bandeiras->apagar(s);
                });
}

namespace {

/// True when the file's real path, symbolic links resolved, lies inside the folder's.
bool dentroDe(const QString &pasta, const QString &arquivo)
{
    const QString raiz = QFileInfo(pasta).canonicalFilePath();
    const QString real = QFileInfo(arquivo).canonicalFilePath();
    // The trailing slash keeps a sibling such as "/dados/sons2" from passing as inside
    // "/dados/sons". A missing file gives an empty canonical path and fails.
    return !raiz.isEmpty() && real.startsWith(raiz + QLatin1Char('/'));
}

} // namespace

QString Transferencias::localizar(const QString &pasta, const QString &nome)
{
    if (!componenteSimples(nome))
        return {};
    const QDir dir(pasta);
    QString achado;
    if (QFileInfo(dir.filePath(nome)).isFile()) {
        achado = dir.filePath(nome);
    } else {
        // This is the case-insensitive fallback: the first entry in listing order whose folded
        // name matches wins, so a request for "Foto.PNG" finds "foto.png".
        const QString chave = nome.toCaseFolded();
        for (const QString &entrada : dir.entryList(QDir::Files)) {
            if (entrada.toCaseFolded() == chave) {
                achado = dir.filePath(entrada);
                break;
            }
        }
    }
    // A link inside the folder must not serve a file from outside it.
    return !achado.isEmpty() && dentroDe(pasta, achado) ? achado : QString();
}

void Transferencias::pedir(Sessao &sessao, int tipo, const QString &nome)
{
    if (sessao.transferencia) {
        // A client asks for one file at a time; a new request means it gave the running one
        // up (a chunk it could not take, say). Keeping it would leave the new one unanswered.
        qCInfo(lcServidor) << "conexão" << sessao.id()
                           << "pediu uma transferência durante outra; a anterior foi descartada";
        sessao.transferencia.reset();
    }
    // For an upload, the request's name field carries the announced size. Type 5 without Bandeiras
    // falls through to the table, finds no entry and is answered "E iarq".
    if (tipo == 0 || (tipo == 5 && m_bandeiras)) {
        iniciarUpload(sessao, protocolo::Val(nome), tipo == 5);
        return;
    }
    if (tipo == 1) {
        // A photo is looked up by the key made from the name and, failing that, as a team flag. An
        // empty result means there is nothing to send.
        QByteArray foto = m_ctx.contas.foto(chaveDe(nome));
        if (foto.isEmpty() && m_bandeiras)
            foto = m_bandeiras->bandeira(chaveDe(nome));
        if (foto.isEmpty()) {
            sessao.enviar(QStringLiteral("E iarq"));
            return;
        }
        // In-memory data is served through a read-only QBuffer, so photos and files take the same
        // chunked download path.
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(foto);
        buffer->open(QIODevice::ReadOnly);
        iniciarDownload(sessao, QStringLiteral("aFoto"), nome, std::move(buffer), foto.size());
        return;
    }
    struct Tipo
    {
        int numero;
        const char *pasta;
        const char *cabecalho;
    };
    // Request types served from subfolders of the data folder, each with the header that announces
    // it. Type 6 and any unlisted number get "E iarq".
    static constexpr Tipo kTipos[] = {{2, "banners", "aBanner"},
                                      {3, "extras", "aExtra"},
                                      {4, "sons", "aSom"},
                                      {7, "imagens", "aImagem"}};
    for (const Tipo &t : kTipos) {
        if (t.numero != tipo)
            continue;
        const QString caminho =
            localizar(QDir(m_ctx.opcoes.dados).filePath(QString::fromLatin1(t.pasta)), nome);
        auto arquivo = std::make_unique<QFile>(caminho);
        // Files larger than 2147483647 bytes are refused as if they were missing.
        if (caminho.isEmpty() || !arquivo->open(QIODevice::ReadOnly) ||
            arquivo->size() > std::numeric_limits<qint32>::max())
            break;
        const qint64 tamanho = arquivo->size();
        iniciarDownload(sessao, QString::fromLatin1(t.cabecalho), nome, std::move(arquivo),
                        tamanho);
        return;
    }
    sessao.enviar(QStringLiteral("E iarq"));
}

void Transferencias::jogadorEntrou(Sessao &sessao)
{
    const QDir extras(QDir(m_ctx.opcoes.dados).filePath(QStringLiteral("extras")));
    // Sorted by name, so the offer comes in the same order each time.
    const QStringList nomes = extras.entryList(QDir::Files, QDir::Name);
    for (const QString &nome : nomes) {
        // A name with a blank would not come back whole in a request.
        if (!nome.contains(QLatin1Char(' ')))
            sessao.enviar(QStringLiteral("_ ") + nome);
    }
}

void Transferencias::iniciarDownload(Sessao &sessao, const QString &cabecalho, const QString &nome,
                                     std::unique_ptr<QIODevice> fonte, qint64 tamanho)
{
    // The transfer is stored before the header is sent, and no chunk goes out until the client
    // acknowledges. For example, "aSom 1234 :x.wav" is followed by one chunk per "aR".
    auto t = std::make_unique<Transferencia>();
    t->tipo = Transferencia::Tipo::Download;
    t->fonte = std::move(fonte);
    t->tamanho = tamanho;
    sessao.transferencia = std::move(t);
    sessao.enviar(cabecalho + QLatin1Char(' ') + QString::number(tamanho) + QStringLiteral(" :") +
                  nome);
}

void Transferencias::confirmado(Sessao &sessao, qint64 bytes)
{
    Transferencia *t = sessao.transferencia.get();
    // An acknowledgement below what was already sent is stale and ignored. An equal or larger one
    // releases the next chunk.
    if (!t || t->tipo != Transferencia::Tipo::Download || bytes < t->enviados)
        return; // nothing running, or an acknowledgement of an earlier chunk
    // The end is reported on the acknowledgement after the last chunk, so a 0-byte file goes
    // straight from its header to "aF ".
    if (t->enviados >= t->tamanho) {
        sessao.enviar(QStringLiteral("aF "));
        sessao.transferencia.reset();
        return;
    }
    const qint64 posicao = t->fonte->pos();
    const QByteArray bloco = t->fonte->read(kCargaFragmento);
    if (bloco.isEmpty()) {
        // The file shrank under us: end the transfer as an error.
        sessao.enviar(QStringLiteral("E iarq"));
        sessao.transferencia.reset();
        return;
    }
    const FragmentoMontado f = montarFragmento(bloco);
    // When the frame takes fewer bytes than were read, the file position moves back so the rest is
    // read again for the next chunk. enviados counts only what went into frames.
    if (f.consumidos < bloco.size())
        t->fonte->seek(posicao + f.consumidos);
    t->enviados += f.consumidos;
    sessao.enviarBytes(f.quadro);
}

void Transferencias::iniciarUpload(Sessao &sessao, qint64 tamanho, bool bandeira)
{
    if (bandeira) {
        const QString recusa = m_bandeiras->recusa(sessao, tamanho);
        if (!recusa.isEmpty()) {
            sessao.enviar(recusa);
            return;
        }
    }
    // Flags and photos share the photo size limit. A size of 0 or less gets the same refusal.
    if (tamanho <= 0 || tamanho > m_ctx.opcoes.tamanhoFoto) {
        sessao.enviar(QStringLiteral("E arq :Arquivo grande demais."));
        return;
    }
    auto t = std::make_unique<Transferencia>();
    t->tipo = Transferencia::Tipo::Upload;
    t->tamanho = tamanho;
    t->bandeira = bandeira;
    sessao.transferencia = std::move(t);
    // The upload starts with 0 bytes acknowledged. Each chunk is then answered with the running
    // total.
    sessao.enviar(QStringLiteral("aR 0"));
}

void Transferencias::fragmento(Sessao &sessao, const QByteArray &dados)
{
    Transferencia *t = sessao.transferencia.get();
    if (!sessao.identificada() || !t || t->tipo != Transferencia::Tipo::Upload)
        return;
    // A chunk that would pass the announced size ends the upload. For example, 600 of 1000
    // received plus 500 more gives 1100, and the transfer is dropped.
    if (t->recebidos.size() + dados.size() > t->tamanho) {
        sessao.transferencia.reset();
        sessao.enviar(QStringLiteral("E arq :Arquivo grande demais."));
        return;
    }
    t->recebidos.append(dados);
    sessao.enviar(QStringLiteral("aR ") + QString::number(t->recebidos.size()));
}

void Transferencias::concluirUpload(Sessao &sessao)
{
    Transferencia *t = sessao.transferencia.get();
    if (!t || t->tipo != Transferencia::Tipo::Upload)
        return;
    // Data is stored only when exactly the announced count has arrived, and a short upload is only
    // logged. Either way the transfer is cleared.
    if (t->recebidos.size() == t->tamanho && t->bandeira && m_bandeiras)
        m_bandeiras->gravar(sessao, t->recebidos);
    else if (t->recebidos.size() == t->tamanho)
        m_ctx.contas.gravarFoto(sessao.chave(), t->recebidos);
    else
        qCInfo(lcServidor) << "conexão" << sessao.id() << "terminou um envio incompleto";
    sessao.transferencia.reset();
}

} // namespace marapa::servidor
