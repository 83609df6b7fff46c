/*
 * Writes and reads enciphered files: a fixed 8-byte header from Cabecalho, then the body
 * enciphered chunk by chunk through Transcrever with Cifrar or Decifrar. Output goes through a
 * QSaveFile. Concluir either commits it, replacing the destination in one step, or discards it on
 * any error. Each chunk keeps its length, so a deciphered body is the file size minus the header,
 * which gives both sides the same chunk lengths and the same sequence of shuffled keys.
 */
#include "ciphers/chave.h"
#include "ciphers/crypt.h"
#include "core/protocolo/codificacao.h"
#include "platform/dialogos.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

// The file half of Crypt: header, chunking and the atomic replacement of the destination.

namespace marapa::cifras {

namespace {

constexpr char Marcador[] = "ztCrypt1";
constexpr int TamanhoCabecalho = 8;
constexpr qint64 PedacoBase = 4096;

using Passo = QByteArray (*)(const QByteArray &, const QByteArray &, bool, bool);

// Chunk length for a body of `tamanho` bytes: tamanho / (tamanho / 4096), which lies in
// 4096 … 8191; a body below 4096 bytes is a single chunk.
qint64 TamanhoPedaco(qint64 tamanho)
{
    // For example, 10000 bytes give 2 chunks of 5000 and 4095 bytes give one chunk of 4095. An
    // empty body gives 0, and Transcrever then writes nothing.
    const qint64 pedacos = tamanho / PedacoBase;
    return pedacos == 0 ? tamanho : tamanho / pedacos;
}

// Runs `passo` over `tamanho` bytes of origem chunk by chunk, the key shuffled after each
// chunk, and writes the results to destino.
Crypt::Erro Transcrever(QFile &origem, qint64 tamanho, QSaveFile &destino, QByteArray chave,
                        Passo passo)
{
    const qint64 pedaco = TamanhoPedaco(tamanho);
    for (qint64 restante = tamanho; restante > 0;) {
        const qint64 n = std::min(pedaco, restante);
        const QByteArray entrada = origem.read(n);
        // A short read ends with Leitura, and Concluir then discards the partial output.
        if (entrada.size() != n)
            return Crypt::Erro::Leitura;
        if (destino.write(passo(entrada, chave, true, true)) != n)
            return Crypt::Erro::Escrita;
        // The key is a local copy, so shuffling it after each chunk leaves the caller's key alone;
        // decoding must cut the same chunks to get the same keys.
        chave = Embaralhar(chave);
        restante -= n;
    }
    return Crypt::Erro::Nenhum;
}

Crypt::Erro Concluir(Crypt::Erro erro, QSaveFile &destino)
{
    if (erro != Crypt::Erro::Nenhum) {
        destino.cancelWriting();
        return erro;
    }
    // A failed commit is reported as Escrita, and the destination keeps its old contents.
    return destino.commit() ? Crypt::Erro::Nenhum : Crypt::Erro::Escrita;
}

} // namespace

const QByteArray &Crypt::Cabecalho()
{
    const QByteArray marcador(Marcador);
    // This value is static: it is computed once on first use and then returned by reference, so
    // every file and every check compares against the same 8 bytes.
    static const QByteArray cabecalho = Cifrar(marcador, Embaralhar(marcador), true, true);
    return cabecalho;
}

Crypt::Erro Crypt::EncodeFile(const QString &Origem, const QString &senha,
                              const QString &Destino) const
{
    QFile origem(Origem);
    if (!origem.open(QIODevice::ReadOnly))
        return Erro::Leitura;
    QSaveFile destino(Destino.isEmpty() ? Origem + QStringLiteral(".code") : Destino);
    if (!destino.open(QIODevice::WriteOnly))
        return Erro::Escrita;
    // Starts as Escrita, so a short header write falls through to Concluir, which discards the
    // output.
    Erro erro = Erro::Escrita;
    if (destino.write(Cabecalho()) == TamanhoCabecalho)
        erro = Transcrever(origem, origem.size(), destino, protocolo::codificar(senha), &Cifrar);
    return Concluir(erro, destino);
}

Crypt::Erro Crypt::DecodeFile(const QString &Origem, const QString &senha,
                              const QString &Destino) const
{
    QFile origem(Origem);
    if (!origem.open(QIODevice::ReadOnly))
        return Erro::Leitura;
    const QByteArray cabecalho = origem.read(TamanhoCabecalho);
    // A source under 8 bytes reads short without an error, fails the comparison below and gives
    // ArquivoInvalido.
    if (origem.error() != QFileDevice::NoError)
        return Erro::Leitura;
    if (cabecalho != Cabecalho()) {
        if (m_dialogos)
            m_dialogos->Mensagem(QStringLiteral("Este não é um arquivo válido"),
                                 plataforma::Botoes::OK | plataforma::Botoes::IconeErro,
                                 QStringLiteral("ztCrypt"));
        return Erro::ArquivoInvalido;
    }
    QSaveFile destino(Destino.isEmpty() ? Origem + QStringLiteral(".decode") : Destino);
    if (!destino.open(QIODevice::WriteOnly))
        return Erro::Escrita;
    const qint64 corpo = origem.size() - TamanhoCabecalho;
    return Concluir(Transcrever(origem, corpo, destino, protocolo::codificar(senha), &Decifrar),
                    destino);
}

bool Crypt::FileCoded(const QString &Origem, Erro *erro) const
{
    Erro resultado = Erro::Nenhum;
    bool codificado = false;
    QFile origem(Origem);
    if (!origem.open(QIODevice::ReadOnly)) {
        resultado = Erro::Leitura;
    } else {
        const QByteArray cabecalho = origem.read(TamanhoCabecalho);
        // The checks run in order: open failure, read error, short file, then the comparison with
        // the header.
        if (origem.error() != QFileDevice::NoError)
            resultado = Erro::Leitura;
        else if (cabecalho.size() < TamanhoCabecalho)
            resultado = Erro::OrigemCurta;
        else
            codificado = cabecalho == Cabecalho();
    }
    if (erro)
        *erro = resultado;
    return codificado;
}

} // namespace marapa::cifras
