#pragma once

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <functional>

namespace marapa::servidor {

/// Salted memory-hard password hashes (libsodium's crypto_pwhash_str), computed off the event
/// loop so that a login never stalls the other clients. Results come back on the thread that
/// owns the object, through the callback, in a later event-loop turn.
class CofreSenhas : public QObject
{
    Q_OBJECT

public:
    /// `rapido` picks the library's minimum limits (tests only); otherwise the interactive ones.
    explicit CofreSenhas(bool rapido, QObject *parent = nullptr);
    ~CofreSenhas() override;

    /// Hashes the password; the callback gets the encoded hash, empty on failure.
    void gerar(const QByteArray &senha, std::function<void(QByteArray)> pronto);
    /// Checks the password against an encoded hash.
    void verificar(const QByteArray &hash, const QByteArray &senha,
                   std::function<void(bool)> pronto);

    /// Synchronous forms, for tools and tests.
    QByteArray gerarAgora(const QByteArray &senha) const;
    static bool verificarAgora(const QByteArray &hash, const QByteArray &senha);

    /// Blocks until every queued job has finished (used on shutdown).
    void esperarTodos();

private:
    QThreadPool m_pool;
    unsigned long long m_operacoes = 0;
    size_t m_memoria = 0;
};

} // namespace marapa::servidor
