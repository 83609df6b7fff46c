#pragma once

#include "extension/tabelacompartilhamento.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <functional>

namespace marapa::plataforma {
class Dialogos;
}

namespace marapa::extensao {

/// What the bus object needs from the client.
struct Anfitriao
{
    /// True while the server connection is up.
    std::function<bool()> conectado;
    /// Sends one protocol line through the client's send queue.
    std::function<void(const QString &linha)> enviar;
    /// Ends the program as its "Sair" does.
    std::function<void()> desligar;
    /// The client's version, "major.minor.revision".
    QString versao;
};

/// The object `Compartilhar` that other programs of the same user call on the session bus
/// (interface org.marapa.Compartilhar). Every call runs on the client's thread, between
/// events, like any other handler.
class ServicoCompartilhar : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.marapa.Compartilhar")

public:
    ServicoCompartilhar(TabelaCompartilhamento &tabela, plataforma::Dialogos &dialogos,
                        Anfitriao anfitriao, QObject *parent = nullptr);

    static const QString kPerguntaDesligar;
    /// Desligar calls waiting for the player's answer.
    int desligamentosEsperando() const { return static_cast<int>(m_desligamentos.size()); }

public Q_SLOTS:
    void Descompartilhar(const QString &Objeto);
    void Registrar(const QString &Apelido);
    /// The process-wide queue this reads is never filled by the client: always empty.
    QString DadoPendente();
    void Compartilhar(const QString &Objeto, const QString &Comando);
    void Desconectar();
    /// Sends one line to the server; a line feed inside it is refused with InvalidArgs.
    void CEnviar(const QString &Dat);
    /// The oldest line waiting for `Objeto`: a text (empty when nothing waits), or the boolean
    /// false when `Objeto` has no entry.
    QDBusVariant Ler(const QString &Objeto);
    /// Asks the player (while connected) and ends the program on Yes. The reply is sent
    /// after the question, and before the program ends.
    void Desligar();
    QDBusVariant versao();

private:
    void decidirDesligamento();

    TabelaCompartilhamento &m_tabela;
    plataforma::Dialogos &m_dialogos;
    Anfitriao m_anfitriao;
    struct Chamada
    {
        QDBusConnection conexao;
        QDBusMessage mensagem;
    };
    QList<Chamada> m_desligamentos;
    bool m_perguntando = false;
};

} // namespace marapa::extensao
