#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace marapa::teste {

/// Starts the local game server (build/marapa-servidor) as a child process on free loopback
/// ports, with a data folder of its own and cheap password hashing, and stops it with SIGTERM.
/// The server's log goes to this process's standard error when MARAPA_SERVIDOR_LOG=1 and is
/// dropped otherwise.
///
///     ServidorLocal servidor;
///     QVERIFY(servidor.iniciar());
///     cliente.apontar(servidor.porta());
///     servidor.controlar("injetar ana :mb :Olá");
class ServidorLocal
{
public:
    /// `argumentos` are added to the command line (for instance "--intervalo-ping", "200").
    explicit ServidorLocal(QStringList argumentos = {});
    ~ServidorLocal();
    ServidorLocal(const ServidorLocal &) = delete;
    ServidorLocal &operator=(const ServidorLocal &) = delete;

    /// Uses this data folder instead of a temporary one (set before iniciar()).
    void setPastaDados(const QString &pasta) { m_pastaDados = pasta; }
    QString pastaDados() const;

    /// Starts the server and reads the ports it chose. False when it did not start in time.
    bool iniciar(int esperaMs = 10000);
    quint16 porta() const { return m_porta; }
    quint16 portaControle() const { return m_portaControle; }

    /// Sends one test-control request and returns its answer: one line, or for "recebidas"
    /// and "conectados" every line up to and without the closing "fim". Empty on a timeout.
    QStringList controlar(const QString &pedido, int esperaMs = 5000);

    /// SIGTERM and wait. True when the server ended by itself with exit code 0.
    bool parar(int esperaMs = 10000);
    QProcess &processo() { return m_processo; }

    /// The server executable: $MARAPA_SERVIDOR, else the one built with these tests.
    static QString executavel();

private:
    QStringList m_argumentos;
    QProcess m_processo;
    std::unique_ptr<QTemporaryDir> m_temporaria;
    QString m_pastaDados;
    quint16 m_porta = 0;
    quint16 m_portaControle = 0;
};

} // namespace marapa::teste
