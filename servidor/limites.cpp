/*
 * Process-level limits for the server: raising and sizing the descriptor limit, locking down the
 * data folder and database file, counting connections per address that have not logged in, and
 * spacing out repeated warnings.
 */
#include "limites.h"

#include "freiologin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/resource.h>

namespace marapa::servidor {

long long elevarLimiteDescritores()
{
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) != 0)
        return -1;
    if (limite.rlim_cur < limite.rlim_max) {
        rlimit novo = limite;
        novo.rlim_cur = limite.rlim_max;
        // If raising fails, the old soft limit stands and is the one returned.
        if (setrlimit(RLIMIT_NOFILE, &novo) == 0)
            limite = novo;
    }
    return limite.rlim_cur == RLIM_INFINITY ? -1 : static_cast<long long>(limite.rlim_cur);
}

int conexoesQueCabem(int maximo)
{
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY)
        return maximo;
    // What is open already (database, listening sockets, the event loop's own) stays open;
    // the reserve covers the connections the listening socket takes ahead of the server
    // (kPendentesAceitos) and the files opened for transfers.
    const QDir abertos(QStringLiteral("/proc/self/fd"));
    const long long emUso = abertos.exists() ? abertos.count() : 16;
    // Example: a soft limit of 1024 with 20 descriptors open gives 1024 - 20 - 16 - 8 = 980. The
    // result is clamped between 1 and maximo. Where /proc is absent, 16 open descriptors are
    // assumed.
    const long long livres =
        static_cast<long long>(limite.rlim_cur) - emUso - 16 - kPendentesAceitos;
    return static_cast<int>(std::clamp(livres, 1LL, static_cast<long long>(maximo)));
}

bool protegerDados(const QString &pasta, const QString &banco, QString *erro)
{
    if (!QDir().mkpath(pasta) ||
        !QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *erro = QStringLiteral("não foi possível criar a pasta de dados ") + pasta;
        return false;
    }
    // SQLite's name for a database that lives in memory only (tests, the fuzz target).
    if (banco == QLatin1String(":memory:"))
        return true;
    // A missing file is created empty so that its permissions can be set before SQLite first opens
    // it.
    QFile arquivo(banco);
    if (!arquivo.exists()) {
        if (!QDir().mkpath(QFileInfo(banco).absolutePath()) ||
            !arquivo.open(QIODevice::WriteOnly)) {
            *erro = QStringLiteral("não foi possível criar o banco de dados ") + banco;
            return false;
        }
        arquivo.close();
    }
    // SQLite gives its journal files the database's permissions.
    if (!arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        *erro = QStringLiteral("não foi possível restringir as permissões de ") + banco;
        return false;
    }
    return true;
}

bool ConexoesPorEndereco::admitir(const QHostAddress &endereco)
{
    // Connections are counted by chaveEndereco, so an IPv4-mapped IPv6 address shares the IPv4
    // count.
    int &n = m_contagem[FreioLogin::chaveEndereco(endereco)];
    if (n >= m_maximo)
        return false;
    ++n;
    return true;
}

void ConexoesPorEndereco::liberar(const QHostAddress &endereco)
{
    const auto it = m_contagem.find(FreioLogin::chaveEndereco(endereco));
    if (it == m_contagem.end())
        return;
    // Entries are erased when they reach zero, and releasing an unknown address does nothing.
    if (--*it <= 0)
        m_contagem.erase(it);
}

int ConexoesPorEndereco::contagem(const QHostAddress &endereco) const
{
    return m_contagem.value(FreioLogin::chaveEndereco(endereco));
}

bool AvisoEspacado::agora(int *suprimidos)
{
    // The first call always passes because the timer starts invalid. Later calls pass once the
    // interval has expired, and each one that passes reports and resets the count held back.
    if (m_ultimo.isValid() && !m_ultimo.hasExpired(m_intervalo)) {
        ++m_suprimidos;
        return false;
    }
    m_ultimo.start();
    *suprimidos = m_suprimidos;
    m_suprimidos = 0;
    return true;
}

} // namespace marapa::servidor
