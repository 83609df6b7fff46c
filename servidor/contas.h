#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

namespace marapa::servidor {

/// Runs a prepared statement; a failure is logged and answered false.
bool executar(QSqlQuery &q);

/// The accounts store (SQLite through QtSql): accounts with their password hashes, bans,
/// profile lines and photos. Keys are nickname keys (chaveDe). Every statement binds its
/// values; no SQL text is ever built from input.
class Contas
{
public:
    Contas();
    ~Contas();
    Contas(const Contas &) = delete;
    Contas &operator=(const Contas &) = delete;

    /// Opens (creating when needed) the database file. False with `erro` filled on failure.
    bool abrir(const QString &arquivo, QString *erro);

    struct Conta
    {
        QString apelido; ///< the spelling chosen at creation
        QByteArray hash;
        bool banido = false;
    };
    std::optional<Conta> conta(const QString &chave) const;
    bool existe(const QString &chave) const { return conta(chave).has_value(); }
    /// False when the key is taken (or the store fails).
    bool criar(const QString &chave, const QString &apelido, const QByteArray &hash);
    bool trocarHash(const QString &chave, const QByteArray &hash);
    bool banir(const QString &chave, bool banido);

    /// Profile lines of the account, in the order the fields were first stored.
    QStringList perfil(const QString &chave) const;
    /// Stores the line of one profile field; an empty line removes the field.
    bool gravarPerfil(const QString &chave, const QString &campo, const QString &linha);

    QByteArray foto(const QString &chave) const;
    bool gravarFoto(const QString &chave, const QByteArray &dados);
    bool apagarFoto(const QString &chave);

    /// The database connection's name, for the stores that keep their tables beside these.
    const QString &conexao() const { return m_conexao; }
    /// The open database, for stores that keep their own tables in it.
    QSqlDatabase banco() const { return QSqlDatabase::database(m_conexao); }

private:
    QString m_conexao;
};

} // namespace marapa::servidor
