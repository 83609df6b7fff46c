#pragma once

#include "core/protocolo/numeros.h"
#include "servidor/clientebruto.h"
#include "servidor/configuracao.h"
#include "servidor/opcoes.h"
#include "servidor/servidor.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace marapa::teste {

/// A game server in this process, on a free loopback port, whose game clocks read a clock
/// the test moves by hand, and raw clients logged in on it.
class ServidorDePartidas
{
public:
    static constexpr int SalaXadrez = 6;
    static constexpr int SalaDamas8 = 7;
    static constexpr int SalaDamas10 = 8;
    static constexpr int SalaXadrez2 = 13; ///< a second chess room, added to the default rooms

    /// A new server on the same data folder (the clients must log in again).
    bool reiniciar()
    {
        m_servidor.reset();
        return iniciarServidor();
    }

    bool iniciar()
    {
        QFile conf(QDir(m_dados.path()).filePath(servidor::Configuracao::nomeArquivo()));
        if (!conf.open(QIODevice::WriteOnly) || conf.write((servidor::Configuracao::textoPadrao() +
                                                            QStringLiteral("\nsala 2 :Xadrez 2\n"))
                                                               .toUtf8()) < 0)
            return false;
        conf.close();
        return iniciarServidor();
    }

    bool iniciarServidor()
    {
        servidor::Opcoes o;
        o.porta = 0;
        o.dados = m_dados.path();
        o.senhaRapida = true;
        o.controle = 0;
        m_servidor = std::make_unique<servidor::Servidor>(o);
        m_servidor->setRelogio([this]() { return m_agora; });
        QString erro;
        if (!m_servidor->iniciar(&erro)) {
            qWarning() << erro;
            return false;
        }
        return true;
    }

    /// Moves the game clocks on by that many tenths of a second.
    void avancar(qint64 decimos) { m_agora += decimos * 100; }
    quint16 porta() const { return m_servidor->porta(); }

    /// One test-control request; the answer's lines (up to "fim", or the single line).
    QStringList controlar(const QString &pedido)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), *m_servidor->portaControle());
        if (!QTest::qWaitFor([&]() { return socket.state() == QAbstractSocket::ConnectedState; }))
            return {};
        socket.write(pedido.toLatin1() + '\n');
        QStringList resposta;
        // An answer cut short by the wait's end is returned as far as it came; callers check it.
        (void)QTest::qWaitFor([&]() {
            while (socket.canReadLine()) {
                resposta << QString::fromLatin1(socket.readLine()).trimmed();
                if (resposta.size() == 1 && !resposta.front().startsWith(QLatin1Char('#')) &&
                    resposta.front() != QLatin1String("fim") && pedido != QLatin1String("mesas"))
                    return true;
                if (resposta.back() == QLatin1String("fim"))
                    return true;
            }
            return false;
        });
        return resposta;
    }

    /// A logged-in raw client in `sala` (the account is created on first use).
    std::unique_ptr<ClienteBruto> jogador(const QString &apelido, int sala, bool criar = true)
    {
        auto c = std::make_unique<ClienteBruto>();
        const QString r =
            c->entrar(m_servidor->porta(), apelido, QStringLiteral("senha-") + apelido, criar);
        if (!r.startsWith(QStringLiteral("$ ")))
            qWarning() << "login of" << apelido << "answered" << r;
        c->esperar(QStringLiteral("n 12 "));
        entrar(*c, sala);
        return c;
    }

    static void entrar(ClienteBruto &c, int sala)
    {
        c.enviar(QStringLiteral("C %1").arg(sala));
        c.esperar(QStringLiteral("C %1 ").arg(sala));
        QTest::qWait(20);
        c.linhas().clear();
    }

    /// Drops what the clients collected so far (after the lines in flight arrived).
    static void esquecer(ClienteBruto &a, ClienteBruto &b)
    {
        QTest::qWait(30);
        a.linhas().clear();
        b.linhas().clear();
    }

    /// Sends `proposta` ("xC …" or "dC …") from `a`, seats `b` at the announced table and runs
    /// the start sequence for both; the table number, or -1. Draughts lines name `sala`.
    static int comecar(ClienteBruto &a, ClienteBruto &b, const QString &proposta, int sala)
    {
        const QChar p = proposta.front();
        const bool damas = p == QLatin1Char('d');
        const QString salaTexto = damas ? QString::number(sala) + QLatin1Char(' ') : QString();
        esquecer(a, b);
        a.enviar(proposta);
        const int n = numeroAnunciado(b, p + QStringLiteral("C ") + salaTexto);
        const QString mesa = QString::number(n);
        b.enviar(p + QStringLiteral("J ") + mesa);
        for (ClienteBruto *c : {&a, &b}) {
            if (c->esperar(p + QStringLiteral("J ") + salaTexto + mesa + QLatin1Char(' '))
                    .isEmpty())
                return -1;
            c->enviar(p + QStringLiteral("CU ") + mesa);
            c->esperar(p + QStringLiteral("NR ") + (damas ? salaTexto : mesa + QLatin1Char(' ')));
            c->enviar(p + QStringLiteral("P ") + mesa);
        }
        const QString pronto =
            p + QStringLiteral("P") + (damas ? QLatin1Char(' ') + salaTexto.trimmed() : QString());
        if (a.esperar(pronto).isEmpty() || b.esperar(pronto).isEmpty())
            return -1;
        a.linhas().clear();
        b.linhas().clear();
        return n;
    }

    /// The table number of the proposal announced to `c` (prefix "xC " or "dC <room> ").
    static int numeroAnunciado(ClienteBruto &c, const QString &prefixo)
    {
        const QString l = c.esperar(prefixo);
        return static_cast<int>(protocolo::Val(QStringView(l).mid(prefixo.size())));
    }

private:
    QTemporaryDir m_dados;
    std::unique_ptr<servidor::Servidor> m_servidor;
    qint64 m_agora = 1000000;
};

} // namespace marapa::teste
