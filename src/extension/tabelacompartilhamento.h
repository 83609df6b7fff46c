#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace marapa::extensao {

/// The table through which extra programs share the client's server connection.
///
/// Each entry is a program's name, the command tokens it subscribed to (in order) and the
/// lines waiting for it (oldest first). An unknown server line goes to the first entry, in
/// table order, that subscribed to its token; programs poll their entry with ler().
/// Subscriptions are accepted only once the table is active. Nothing grows without bound:
/// an entry keeps at most kMaximoPendentes lines (the oldest are dropped) and
/// kMaximoComandos tokens, and the table at most kMaximoEntradas entries.
class TabelaCompartilhamento
{
public:
    static constexpr int kMaximoPendentes = 10000;
    static constexpr int kMaximoEntradas = 1000;
    static constexpr int kMaximoComandos = 1000;

    bool ativa() const { return m_ativa; }
    /// Set once the extra programs have been announced.
    void ativar() { m_ativa = true; }

    /// Subscribes `objeto` to `comando`, creating its entry at the end of the table.
    /// False when the table is inactive or full (nothing changes then).
    bool compartilhar(const QString &objeto, const QString &comando);
    /// Removes the entry with its subscriptions and pending lines; no entry, no change.
    void descompartilhar(const QString &objeto);
    /// Takes the oldest pending line of the entry: empty when none waits, nullopt when there is
    /// no such entry.
    std::optional<QString> ler(const QString &objeto);

    /// Queues a line whose token the client does not handle for the first entry that
    /// subscribed to that token. False when no entry did.
    bool entregar(const QString &token, const QString &linha);
    /// Queues a notice ("registrar", "desconectar") for every entry.
    void avisarTodos(const QString &aviso);
    /// Queues a line for the entry named "Operador" (in any letter case); false when missing.
    bool entregarOperador(const QString &linha);

    /// Records the nickname an extra program announced and tells every entry.
    void registrar(const QString &apelido);
    QString apelidoRegistrado() const { return m_apelido; }

    int entradas() const { return static_cast<int>(m_entradas.size()); }
    /// Lines waiting for the entry (0 when there is none).
    int pendentes(const QString &objeto) const;

private:
    struct Entrada
    {
        QString objeto;
        QStringList comandos;
        std::deque<QString> pendentes;
    };

    Entrada *achar(const QString &objeto, Qt::CaseSensitivity caixa = Qt::CaseSensitive);
    const Entrada *achar(const QString &objeto) const;
    static void acrescentar(Entrada &entrada, const QString &linha);

    std::vector<Entrada> m_entradas;
    bool m_ativa = false;
    QString m_apelido;
};

} // namespace marapa::extensao
