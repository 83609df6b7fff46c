#pragma once

#include <QString>
#include <QStringList>

namespace marapa::core {

/// The client's two folders and their subfolders.
///
/// The application folder holds servidor.tqd, Extra and Sons; the temporary folder holds Fotos,
/// Banner, Transf and Temp. Read-only files shipped with the program ("ddd.txt") live in the
/// data folders: share/marapa beside the program in the build tree, or installed. Relative paths
/// written with backslashes ("Fotos\x.foto") resolve against these roots; the process's current
/// folder is never changed.
class Pastas
{
public:
    /// Chooses both folders: MARAPA_PASTA, else the program's folder when writable and not an
    /// installed tree's bin folder, else the per-user data folder; TEMP when set, else a private
    /// (0700) per-user cache folder. The data folders are those of pastasDeDados().
    static Pastas doAmbiente(const QString &pastaDoPrograma);
    Pastas(const QString &aplicacao, const QString &temporaria, const QStringList &dados = {});

    /// Where the shipped files are looked for, in order: the installed layout relative to the
    /// program (bin/../share/marapa), the build tree's copy (share/marapa beside the program),
    /// then "marapa" in every XDG data folder. Only folders that exist are listed.
    static QStringList pastasDeDados(const QString &pastaDoPrograma);

    QString aplicacao() const { return m_aplicacao; }
    QString temporaria() const { return m_temporaria; }

    /// A path under the application folder ("Extra\Chat.exe").
    QString naAplicacao(const QString &relativo) const;
    /// A path under the temporary folder ("Fotos\nick.foto").
    QString naTemporaria(const QString &relativo) const;

    /// A shipped file by name: the application folder's copy when there is one (the server may
    /// have sent a newer one), else the first data folder's; empty when there is none.
    QString localizar(const QString &nome) const;
    const QStringList &dados() const { return m_dados; }

    /// Creates Extra and Sons; failures are skipped.
    void criarPastasDaAplicacao() const;
    /// Creates Fotos, Banner, Transf and Temp; failures are skipped.
    void criarPastasTemporarias() const;

    static const QStringList &subpastasTemporarias();

private:
    static QString juntar(const QString &raiz, const QString &relativo);
    QString m_aplicacao;
    QString m_temporaria;
    QStringList m_dados;
};

} // namespace marapa::core
