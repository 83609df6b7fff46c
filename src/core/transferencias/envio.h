#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace marapa::transferencias {

/// One upload: the file being read and the chunks made from it.
///
/// A chunk is "aZ", at most kCarga bytes of the file and the terminator (three line feeds and
/// three characters 26). The peer takes the first terminator it finds, so a payload must never
/// hold one: a slice that does is cut before the last character 26 of that sequence and the
/// rest goes in the next chunk.
class Envio
{
public:
    static constexpr qsizetype kCarga = 1000;
    static const QByteArray kPrefixo;
    static const QByteArray kTerminador;

    /// How many bytes of `fatia` (at most kCarga) one chunk may carry.
    static qsizetype tamanhoDaCarga(QByteArrayView fatia);

    /// Opens the file for reading; false when it cannot be read.
    bool abrir(const QString &caminho);
    void fechar() { m_arquivo.close(); }
    bool aberto() const { return m_arquivo.isOpen(); }

    qint64 tamanho() const { return m_tamanho; }
    qint64 lidos() const { return m_lidos; }
    bool terminou() const { return m_lidos >= m_tamanho; }

    /// The next chunk, ready for the wire; empty when nothing is left or reading fails.
    QByteArray proximoFragmento();

private:
    QFile m_arquivo;
    qint64 m_tamanho = 0;
    qint64 m_lidos = 0;
};

} // namespace marapa::transferencias
