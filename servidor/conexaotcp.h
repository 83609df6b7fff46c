#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <memory>

class QSocketNotifier;

namespace marapa::servidor {

/// A client's TCP connection on a plain non-blocking descriptor.
///
/// What is sent goes to the kernel at once; only what it does not take is queued, as the
/// very bytes the caller passed (a line sent to a whole room is shared by every member's
/// queue, never copied). An idle connection holds no buffer at all: one descriptor, one read
/// notifier and this object.
class ConexaoTcp : public QObject
{
    Q_OBJECT

public:
    /// Takes ownership of the connected descriptor and makes it non-blocking.
    explicit ConexaoTcp(qintptr descritor, QObject *parent = nullptr);
    ~ConexaoTcp() override;

    bool aberta() const { return m_fd >= 0; }
    const QHostAddress &endereco() const { return m_endereco; }

    /// Appends up to `maximo` bytes that have arrived to `destino`; 0 when nothing waits.
    qint64 ler(QByteArray &destino, qint64 maximo);
    /// The peer closed its side or the connection failed: nothing more will arrive.
    bool fimDaLeitura() const { return m_fimDaLeitura; }
    /// A write failed (the connection is broken); fimDaLeitura() holds too.
    bool falhou() const { return m_falhou; }
    /// Whether `legivel` is emitted when bytes arrive; off while the owner holds back.
    void setLeituraAtiva(bool ativa);

    /// Sends the bytes, or queues what the kernel does not take now.
    void escrever(const QByteArray &bytes);
    /// Bytes queued and not yet handed to the kernel.
    qint64 pendentes() const { return m_pendentes; }

    /// Closes once the queue is written; `fechada` follows.
    void fechar();
    /// Closes now, dropping the queue; `fechada` follows.
    void abortar();

    /// The peer's address of an accepted descriptor.
    static QHostAddress enderecoRemoto(qintptr descritor);

Q_SIGNALS:
    /// Bytes arrived, or the end of the stream did (see fimDaLeitura()).
    void legivel();
    /// The descriptor was closed. Emitted once.
    void fechada();

private:
    void descarregar();
    void registrarFalha();
    void encerrarDescritor();

    int m_fd = -1;
    QHostAddress m_endereco;
    std::unique_ptr<QSocketNotifier> m_leitura;
    std::unique_ptr<QSocketNotifier> m_escrita; ///< only while a queue waits for the kernel
    QList<QByteArray> m_fila;
    qsizetype m_inicioFila = 0; ///< bytes of the first queued block already written
    qint64 m_pendentes = 0;
    bool m_fimDaLeitura = false;
    bool m_fechando = false;
    bool m_falhou = false; ///< a write failed: nothing more is sent
};

/// The listening socket. Connections are accepted one at a time, when the owner asks, and
/// handed over as bare descriptors, so that each gets a ConexaoTcp instead of a buffered
/// QTcpSocket, and none is taken while the owner cannot admit it.
class EscutaTcp : public QObject
{
    Q_OBJECT

public:
    explicit EscutaTcp(QObject *parent = nullptr);
    ~EscutaTcp() override;

    bool ouvir(const QHostAddress &endereco, quint16 porta);
    quint16 porta() const { return m_servidor.serverPort(); }
    QString erro() const { return m_servidor.errorString(); }

    /// The next waiting connection's descriptor, which the caller owns; -1 when none waits,
    /// or when accepting failed (`falhaAoAceitar` was emitted).
    qintptr aceitar();
    /// Stops and resumes `pendente` (connections wait in the kernel's queue meanwhile).
    void pausar();
    void retomar();
    void fechar();

Q_SIGNALS:
    /// Connections wait to be accepted.
    void pendente();
    /// Accepting failed for want of resources (descriptors, memory).
    void falhaAoAceitar(const QString &motivo);

private:
    QTcpServer m_servidor; ///< binds and listens; its own accepting stays paused
    std::unique_ptr<QSocketNotifier> m_notificador;
};

} // namespace marapa::servidor
