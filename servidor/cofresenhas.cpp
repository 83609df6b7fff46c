/*
 * Wraps libsodium password hashing behind a pool of two threads, so that hashing and verifying run
 * off the caller's thread. The asynchronous forms run the synchronous ones on the pool. They then
 * post the callback back to the object's thread with a queued call. A QPointer guard skips the
 * callback if the object has been destroyed by then. Both the destructor and esperarTodos drain
 * the pool, which keeps `this` valid inside every running job.
 */
#include "cofresenhas.h"

#include <QMetaObject>
#include <QPointer>
#include <sodium.h>

namespace marapa::servidor {

CofreSenhas::CofreSenhas(bool rapido, QObject *parent) : QObject(parent)
{
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
    // These limits are read by every later gerarAgora call; the static verificarAgora instead
    // relies on the parameters encoded in the hash string itself.
    m_operacoes = rapido ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    m_memoria = rapido ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // Each interactive hash takes 64 MiB: two at a time is the memory bound.
    m_pool.setMaxThreadCount(2);
}

CofreSenhas::~CofreSenhas()
{
    m_pool.waitForDone();
}

void CofreSenhas::esperarTodos()
{
    m_pool.waitForDone();
}

QByteArray CofreSenhas::gerarAgora(const QByteArray &senha) const
{
    QByteArray saida(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str(saida.data(), senha.constData(),
                          static_cast<unsigned long long>(senha.size()), m_operacoes,
                          m_memoria) != 0)
        return {};
    // The buffer has the library's maximum size and the encoded hash ends at its first NUL, so
    // truncating at qstrlen drops the unused zero tail.
    saida.truncate(static_cast<qsizetype>(qstrlen(saida.constData())));
    return saida;
}

bool CofreSenhas::verificarAgora(const QByteArray &hash, const QByteArray &senha)
{
    // The stored hash carries no terminator, so it must be shorter than STRBYTES for one to fit;
    // an empty or oversized hash fails without calling the library.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    QByteArray terminado = hash;
    terminado.append('\0');
    return crypto_pwhash_str_verify(terminado.constData(), senha.constData(),
                                    static_cast<unsigned long long>(senha.size())) == 0;
}

void CofreSenhas::gerar(const QByteArray &senha, std::function<void(QByteArray)> pronto)
{
    QPointer<CofreSenhas> eu(this);
    // Password and callback are captured by value, so the caller's buffers may be gone before the
    // job runs.
    m_pool.start([this, eu, senha, pronto = std::move(pronto)]() mutable {
        QByteArray hash = gerarAgora(senha);
        // The pool is drained before this object dies, so `this` is valid here; the queued
        // call is dropped if the object is gone by the time it would run.
        QMetaObject::invokeMethod(
            this,
            [eu, hash, pronto = std::move(pronto)]() {
                if (eu)
                    pronto(hash);
            },
            Qt::QueuedConnection);
    });
}

void CofreSenhas::verificar(const QByteArray &hash, const QByteArray &senha,
                            std::function<void(bool)> pronto)
{
    QPointer<CofreSenhas> eu(this);
    m_pool.start([this, eu, hash, senha, pronto = std::move(pronto)]() mutable {
        const bool ok = verificarAgora(hash, senha);
        QMetaObject::invokeMethod(
            this,
            [eu, ok, pronto = std::move(pronto)]() {
                if (eu)
                    pronto(ok);
            },
            Qt::QueuedConnection);
    });
}

} // namespace marapa::servidor
