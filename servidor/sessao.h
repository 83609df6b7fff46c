#pragma once

#include "core/protocolo/enquadrador.h"
#include "orcamento.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace marapa::servidor {

class ConexaoTcp;
class Transferencia;

/// One client connection: the socket, its framer, who is logged in on it and what the
/// server keeps about it. Everything a handler needs to know about the sender comes from
/// here, never from what a line names.
class Sessao : public QObject
{
    Q_OBJECT

public:
    enum class Estado
    {
        Conectada,    ///< connected, nobody logged in
        Autenticando, ///< a login or account creation is being checked
        Identificada, ///< a player is logged in
        Encerrada,    ///< closing; no more lines are taken or sent
    };

    /// Takes ownership of the connected descriptor.
    Sessao(qintptr descritor, quint64 id, QObject *parent = nullptr);
    ~Sessao() override;

    quint64 id() const { return m_id; }
    /// The peer's address, kept after the socket closed.
    const QHostAddress &endereco() const { return m_endereco; }
    Estado estado() const { return m_estado; }
    bool identificada() const { return m_estado == Estado::Identificada; }
    void setEstado(Estado e) { m_estado = e; }

    /// The nickname as the player typed it at login, and its key.
    const QString &apelido() const { return m_apelido; }
    const QString &chave() const { return m_chave; }
    void identificar(const QString &apelido, const QString &chave);

    /// Sends one protocol line (the line feed is added).
    void enviar(const QString &linha);
    /// Sends bytes as they are: an encoded line with its line feed, or a transfer chunk.
    void enviarBytes(const QByteArray &bytes);
    /// Sends what another player caused and this one can do without (room chat, counts):
    /// skipped while this client is far behind in reading, so that someone else's flood
    /// cannot fill its queue and get it dropped.
    void enviarDispensavel(const QByteArray &bytes);

    /// The line budgets; lines over budget wait, and a flood is answered "E excesso" and closed.
    void setRegrasOrcamento(const Orcamento::Regras &regras) { m_orcamento = Orcamento(regras); }

    /// Stops taking lines (the socket buffer fills and the peer is slowed down by TCP).
    void pausar();
    /// Takes lines again, in a later event-loop turn.
    void retomar();

    /// Closes the connection after what was sent is flushed. `encerrada` is emitted once.
    void encerrar(const QString &motivo);

    /// Keeps the lines the client sends (for the test control); bounded.
    void setGravarRecebidas(bool gravar) { m_gravar = gravar; }
    const QStringList &recebidas() const { return m_recebidas; }

    // State the command handlers keep on the connection.
    bool eco = true;
    bool ausente = false;
    bool operador = false;
    int falhasLogin = 0;
    QList<int> salas;               ///< rooms joined, in joining order
    QHash<QString, QString> amigos; ///< watched nickname key -> spelling the client used
    qint64 pingPendente = -1;       ///< keep-alive value awaiting its answer
    int ticksSemResposta = 0;
    QElapsedTimer conectadaHa;
    std::unique_ptr<Transferencia> transferencia;
    /// The client's version ("major.minor") and revision, from its version line.
    QString versaoCliente;
    QString revisaoCliente;

Q_SIGNALS:
    void linhaRecebida(marapa::servidor::Sessao *sessao, const QString &linha);
    void fragmentoRecebido(marapa::servidor::Sessao *sessao, const QByteArray &dados);
    void encerrada(marapa::servidor::Sessao *sessao);

private:
    void processar();
    void gravar(const QString &linha);
    /// Hands the line on, or holds it back (false) when it is over budget.
    bool entregar(const QString &linha, bool retida);

    ConexaoTcp *m_conexao = nullptr; ///< a child; closed, never deleted before this
    quint64 m_id = 0;
    Estado m_estado = Estado::Conectada;
    QString m_apelido;
    QString m_chave;
    protocolo::Enquadrador m_enquadrador;
    QHostAddress m_endereco;
    Orcamento m_orcamento;
    std::optional<QString> m_retida; ///< a line waiting for its budget
    bool m_pausada = false;
    bool m_esperandoOrcamento = false;
    bool m_processando = false;
    bool m_gravar = false;
    bool m_avisouEncerramento = false;
    QStringList m_recebidas;
};

} // namespace marapa::servidor
