#pragma once

#include <QString>
#include <QStringList>

namespace marapa::core {

/// The client's two folders and their subfolders.
///
/// The application folder holds servidor.tqd, Extra and Sons; the temporary folder holds Fotos,
/// Banner, Transf and Temp. Relative paths written with backslashes ("Fotos\x.foto") resolve
/// against these roots; the process's current folder is never changed.
class Pastas
{
public:
    /// Chooses both folders: MARAPA_PASTA, else the program's folder when writable, else the
    /// per-user data folder; TEMP when set, else a private (0700) per-user cache folder.
    static Pastas doAmbiente(const QString &pastaDoPrograma);
    Pastas(const QString &aplicacao, const QString &temporaria);

    QString aplicacao() const { return m_aplicacao; }
    QString temporaria() const { return m_temporaria; }

    /// A path under the application folder ("Extra\Chat.exe").
    QString naAplicacao(const QString &relativo) const;
    /// A path under the temporary folder ("Fotos\nick.foto").
    QString naTemporaria(const QString &relativo) const;

    /// Creates Extra and Sons; failures are skipped.
    void criarPastasDaAplicacao() const;
    /// Creates Fotos, Banner, Transf and Temp; failures are skipped.
    void criarPastasTemporarias() const;

    static const QStringList &subpastasTemporarias();

private:
    static QString juntar(const QString &raiz, const QString &relativo);
    QString m_aplicacao;
    QString m_temporaria;
};

} // namespace marapa::core
