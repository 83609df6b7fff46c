/*
 * Chooses the secret store at build time: with MARAPA_CHAVEIRO defined it is the keychain store,
 * otherwise a local class that answers every request with failure. That fallback still answers
 * through the event loop, with a zero-delay timer bound to contexto. Its callers therefore see the
 * same asynchronous order, and the same dropping of answers when contexto is destroyed, as with a
 * real store.
 */
#include "platform/segredosdesktop.h"

#ifdef MARAPA_CHAVEIRO
#include "platform/segredoschaveiro.h"
#else
#include <QTimer>
#endif

namespace marapa::plataforma {

#ifndef MARAPA_CHAVEIRO
namespace {

/// Built without a keychain: nothing can be remembered.
class SegredosIndisponiveis : public Segredos
{
public:
    void ler(const QString &, QObject *contexto, AoLer resposta) override
    {
        QTimer::singleShot(0, contexto, [resposta = std::move(resposta)] {
            resposta(Estado::Indisponivel, QString());
        });
    }
    void gravar(const QString &, const QString &, QObject *contexto, AoConcluir resposta) override
    {
        QTimer::singleShot(0, contexto, [resposta = std::move(resposta)] { resposta(false); });
    }
    void apagar(const QString &, QObject *contexto, AoConcluir resposta) override
    {
        QTimer::singleShot(0, contexto, [resposta = std::move(resposta)] { resposta(false); });
    }
};

} // namespace
#endif

std::unique_ptr<Segredos> criarSegredosDoDesktop()
{
#ifdef MARAPA_CHAVEIRO
    return std::make_unique<SegredosChaveiro>();
#else
    return std::make_unique<SegredosIndisponiveis>();
#endif
}

} // namespace marapa::plataforma
