#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QString>

namespace marapa::servidor {

/// Raises the process's soft limit of open descriptors to its hard limit. Returns the limit
/// in force afterwards (-1 when it cannot be read).
long long elevarLimiteDescritores();

/// Connections the listening socket may accept before the server takes them.
inline constexpr int kPendentesAceitos = 8;

/// How many connections the descriptor limit leaves room for, with a reserve for the
/// database, the listening sockets and files being served; `maximo` when it is not the bound.
int conexoesQueCabem(int maximo);

/// Makes the data folder readable by its owner only (0700), and the database file, created
/// when missing, too (0600): they hold password hashes, e-mail addresses and photos.
bool protegerDados(const QString &pasta, const QString &banco, QString *erro);

/// Counts the connections of each address that have not logged in yet, up to a maximum.
class ConexoesPorEndereco
{
public:
    explicit ConexoesPorEndereco(int maximo) : m_maximo(maximo) {}

    /// Counts one more for the address; false (and nothing counted) when it is at the maximum.
    bool admitir(const QHostAddress &endereco);
    /// One connection of the address logged in or closed.
    void liberar(const QHostAddress &endereco);
    int contagem(const QHostAddress &endereco) const;

private:
    int m_maximo;
    QHash<QString, int> m_contagem;
};

/// Lets a repeated warning through at most once per interval and counts the ones held back.
class AvisoEspacado
{
public:
    explicit AvisoEspacado(qint64 intervaloMs) : m_intervalo(intervaloMs) {}

    /// True when the warning is to be logged now; `suprimidos` then tells how many were held
    /// back since the last one.
    bool agora(int *suprimidos);

private:
    qint64 m_intervalo;
    QElapsedTimer m_ultimo;
    int m_suprimidos = 0;
};

} // namespace marapa::servidor
