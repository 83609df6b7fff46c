#pragma once

#include "core/transferencias/destinos.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace marapa::transferencias {

/// One download: the partial file in Transf, the bytes acknowledged so far and the expected
/// size. A download whose name was refused, or whose file could not be written, goes on being
/// acknowledged (so the server ends it) but stores nothing.
class Recebimento
{
public:
    Recebimento(Tipo tipo, const QString &nome, const Destino &destino, qint64 esperado);
    ~Recebimento();
    Recebimento(const Recebimento &) = delete;
    Recebimento &operator=(const Recebimento &) = delete;

    Tipo tipo() const { return m_tipo; }
    /// The name the server gave in the header (for a photo, the nickname).
    const QString &nome() const { return m_nome; }
    const Destino &destino() const { return m_destino; }
    qint64 esperado() const { return m_esperado; }
    /// Payload bytes received so far (what the acknowledgements count).
    qint64 recebidos() const { return m_recebidos; }
    /// False once the name was refused or a write failed: nothing will be stored.
    bool valido() const { return m_valido; }

    /// Counts a chunk's payload and appends it to the file. When the file cannot take it the
    /// partial file is removed and the download stores nothing (valido() turns false). The
    /// bytes are gathered and written in large pieces; concluir() writes the last of them.
    void escrever(QByteArrayView dados);
    /// Payload gathered before it is written to the file.
    static constexpr qsizetype kAcumulado = 256 * 1024;
    /// Closes the file and moves it to its final place. Returns false (and leaves nothing
    /// behind) when nothing valid was received or it could not be moved.
    bool concluir();
    /// Closes the file and removes the partial file.
    void descartar();

private:
    void falhar();
    /// Writes what was gathered; false (and the download failed) when the file refused it.
    bool gravarAcumulado();

    Tipo m_tipo;
    QString m_nome;
    Destino m_destino;
    qint64 m_esperado = 0;
    qint64 m_recebidos = 0;
    bool m_valido = false;
    QFile m_arquivo; ///< unbuffered: m_acumulado is its buffer
    QByteArray m_acumulado;
};

/// Moves a file into place, replacing what is there. Within one file system this is a rename;
/// across file systems the file is copied under a temporary name beside the destination and
/// renamed, so the destination never holds part of a file. The result is readable and
/// writable and never executable.
bool moverParaOLugar(const QString &origem, const QString &destino);

} // namespace marapa::transferencias
