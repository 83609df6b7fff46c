/*
 * Stages one download in an unbuffered file, gathering the payload in memory and writing it in
 * pieces of up to kAcumulado bytes, then moves the finished file into place. The constructor opens
 * the staging file unless the name was refused. escrever counts every byte even when nothing is
 * stored. A write error passes through gravarAcumulado and falhar, which mark the download invalid
 * and remove the partial file; concluir or the destructor closes the staging file.
 */
#include "core/transferencias/recebimento.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace marapa::transferencias {

namespace {

constexpr QFileDevice::Permissions kSemExecucao = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Copies through QSaveFile, so the destination is replaced only by commit; a short read or write
// cancels and leaves the destination untouched.
bool copiarInteiro(const QString &origem, const QString &destino)
{
    QFile entrada(origem);
    QSaveFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly))
        return false;
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(64 * 1024);
        if (bloco.isEmpty() || saida.write(bloco) != bloco.size()) {
            saida.cancelWriting();
            return false;
        }
    }
    return saida.commit();
}

} // namespace

bool moverParaOLugar(const QString &origem, const QString &destino)
{
    if (!QFileInfo(origem).isFile() || !QDir().mkpath(QFileInfo(destino).absolutePath()))
        return false;
    // A directory at the destination is refused rather than removed.
    if (QFileInfo(destino).isDir())
        return false;
    QFile::remove(destino);
    // When rename fails, for example across file systems, the copy is the fallback; the source is
    // removed only after a successful commit.
    if (!QDir().rename(origem, destino)) {
        if (!copiarInteiro(origem, destino))
            return false;
        QFile::remove(origem);
    }
    QFile::setPermissions(destino, kSemExecucao);
    return true;
}

Recebimento::Recebimento(Tipo tipo, const QString &nome, const Destino &destino, qint64 esperado)
    : m_tipo(tipo), m_nome(nome), m_destino(destino), m_esperado(std::max<qint64>(0, esperado))
{
    if (m_destino.colocacao == Colocacao::Recusado)
        return;
    QDir().mkpath(QFileInfo(m_destino.recebendo).absolutePath());
    m_arquivo.setFileName(m_destino.recebendo);
    m_valido = m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

Recebimento::~Recebimento()
{
    if (m_arquivo.isOpen())
        descartar();
}

void Recebimento::escrever(QByteArrayView dados)
{
    m_recebidos += dados.size();
    if (!m_valido)
        return;
    // One system call per kAcumulado bytes instead of one per few chunks.
    if (m_acumulado.size() + dados.size() > kAcumulado && !gravarAcumulado())
        return;
    if (m_acumulado.capacity() < kAcumulado)
        m_acumulado.reserve(kAcumulado);
    m_acumulado.append(dados);
}

bool Recebimento::gravarAcumulado()
{
    if (m_arquivo.write(m_acumulado) != m_acumulado.size()) {
        falhar();
        return false;
    }
    m_acumulado.truncate(0);
    return true;
}

void Recebimento::falhar()
{
    m_valido = false;
    descartar();
}

void Recebimento::descartar()
{
    m_acumulado = QByteArray();
    const bool tinhaArquivo = m_arquivo.isOpen();
    m_arquivo.close();
    // The partial file is removed only if this download opened it; a refused name or a failed open
    // never created it.
    if (tinhaArquivo || m_valido)
        QFile::remove(m_destino.recebendo);
}

bool Recebimento::concluir()
{
    if (!m_valido) {
        descartar();
        return false;
    }
    // A failed final write has already removed the partial file through falhar.
    if (!gravarAcumulado())
        return false;
    m_acumulado = QByteArray();
    m_arquivo.close();
    // The staging file is closed before the move.
    if (!moverParaOLugar(m_destino.recebendo, m_destino.final)) {
        QFile::remove(m_destino.recebendo);
        m_valido = false;
        return false;
    }
    return true;
}

} // namespace marapa::transferencias
