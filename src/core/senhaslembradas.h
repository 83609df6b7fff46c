#pragma once

#include "core/cliente.h"
#include "platform/segredos.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace marapa::core {

/// The passwords remembered on this computer.
///
/// The settings keep one value per nickname under `Usuário`, so that the login dialog can list
/// the nicknames: empty when nothing is remembered, marcador() when the password is in the
/// desktop's secret store. The password itself is never written to the settings.
///
/// Older installations kept the password in the settings, enciphered in text mode with the
/// nickname as key. Such a value is deciphered once, handed to the secret store and replaced:
/// by the marker when the store took it, by an empty value when it did not (without a secret
/// store nothing is remembered). The password stays known for the rest of the run either way.
///
/// Attached to the client (which owns it) so that start-up, the login dialog and the session
/// save reach the same one.
class SenhasLembradas : public QObject
{
    Q_OBJECT

public:
    using AoLembrar = std::function<void(const QString &senha)>;

    /// Creates the remembered passwords of this client over the given store. segredos must
    /// outlive every operation started (it is watched: a destroyed store answers nothing).
    static SenhasLembradas *anexar(Cliente &cliente, plataforma::Segredos &segredos);
    /// The one attached to the client, or null.
    static SenhasLembradas *doCliente(Cliente &cliente);

    /// The settings value meaning "in the secret store". It holds characters outside the
    /// Windows-1252 code page, which an enciphered value never does, so the two cannot meet.
    static QString marcador();

    /// Moves every enciphered value of `Usuário` to the secret store.
    void migrar();

    /// Looks up the remembered password of a nickname: `aoLembrar` runs later, on the event
    /// loop, exactly once, with the password or empty. Nothing runs once `contexto` is gone.
    void lembrar(const QString &apelido, QObject *contexto, AoLembrar aoLembrar);

    /// Remembers the password of a nickname (salvar true and a password given) or forgets it.
    /// The nickname stays listed in the settings either way.
    void guardar(const QString &apelido, const QString &senha, bool salvar);

    /// Waits, yielding to the event loop, until the store answered everything asked so far or
    /// `limiteMs` passed; true when nothing is left unanswered.
    bool aguardar(int limiteMs);

    int pendentes() const { return m_pendentes; }
    /// How long the session save waits for the store when the program closes.
    int esperaNaSaida() const { return m_esperaNaSaidaMs; }
    void setEsperaNaSaida(int ms) { m_esperaNaSaidaMs = ms; }

Q_SIGNALS:
    /// The store answered the last operation still outstanding.
    void concluidas();

private:
    SenhasLembradas(plataforma::Configuracoes &config, plataforma::Segredos &segredos,
                    QObject *parent);

    /// Deciphers a legacy value, keeps the password for this run and hands it to the store.
    QString migrarValor(const QString &apelido, const QString &valor);
    void gravarNoCofre(const QString &apelido, const QString &senha);
    void iniciada() { ++m_pendentes; }
    void terminada();
    void gravarValor(const QString &apelido, const QString &valor);

    plataforma::Configuracoes &m_config;
    QPointer<plataforma::Segredos> m_segredos;
    /// Passwords learnt during this run (legacy values, sessions saved), by nickname.
    QHash<QString, QString> m_conhecidas;
    /// Bumped by every change of a nickname's value: a late answer about an older change
    /// leaves the value alone.
    QHash<QString, int> m_versoes;
    int m_pendentes = 0;
    int m_esperaNaSaidaMs = 10000;
};

} // namespace marapa::core
