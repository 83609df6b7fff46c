#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace marapa::plataforma {

/// The desktop's secret store: one remembered password per nickname, kept under the service
/// "Marapa".
///
/// Every operation is asynchronous: it returns at once and its answer runs later on the event
/// loop, never before the call returns. The answer is dropped when `contexto` was destroyed in
/// the meantime. A store that is missing, locked or failing answers Indisponivel; callers then
/// remember nothing and bother nobody. Passwords are never logged.
class Segredos : public QObject
{
    Q_OBJECT

public:
    enum class Estado
    {
        Ok,           ///< done (read: the password was found)
        Ausente,      ///< read: no password is stored for that nickname
        Indisponivel, ///< no store, access refused, or any other failure
    };

    using AoLer = std::function<void(Estado estado, const QString &senha)>;
    using AoConcluir = std::function<void(bool ok)>;

    using QObject::QObject;

    /// The service name the passwords are kept under.
    static QString servico() { return QStringLiteral("Marapa"); }

    virtual void ler(const QString &apelido, QObject *contexto, AoLer resposta) = 0;
    virtual void gravar(const QString &apelido, const QString &senha, QObject *contexto,
                        AoConcluir resposta) = 0;
    /// Removing a password that is not there counts as done.
    virtual void apagar(const QString &apelido, QObject *contexto, AoConcluir resposta) = 0;
};

} // namespace marapa::plataforma
