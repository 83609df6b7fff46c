#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

namespace marapa::servidor {

/// Paces password work by address. The checks of one address run one at a time, so that one
/// address cannot fill the hashing threads, and each runs as soon as its turn comes: a right
/// password is answered at once, even from an address that is guessing meanwhile (players
/// behind one address share it). What is slowed is the failures: a failure's answer is held
/// back for a delay that doubles with every failure beyond a few free ones, counted per
/// address and per account (the account's count only for addresses that have failed
/// themselves). The held answers of one address come out one after another, each its delay
/// after the one before, and while a few of them are held no further check of that address
/// starts: guessing from many connections at once, or closing a connection instead of
/// waiting for its answer, gets no more answers than guessing on one connection.
class FreioLogin : public QObject
{
    Q_OBJECT

public:
    struct Regras
    {
        int atrasoBaseMs = 1000;             ///< first delay; 0 turns the delays off
        int atrasoMaximoMs = 60000;          ///< longest delay
        int falhasLivres = 3;                ///< failures that cost nothing
        int esquecerAposMs = 15 * 60 * 1000; ///< failures are forgotten this long after the last
        int retidasPorEndereco = 4;          ///< held failures that stop an address's checks
    };

    enum class Resultado
    {
        Acerto,        ///< the right password: the account's failures are forgotten
        Falha,         ///< a wrong password: counts for the address and the account
        FalhaEndereco, ///< a login that named no account: counts for the address
        Nenhum,        ///< nothing to count (account creation, password change, a gone session)
    };
    /// Must be called exactly once when the work is done, with what answers the client:
    /// `responder` runs at once, or when a failure's delay is over.
    using Concluir = std::function<void(Resultado, std::function<void()> responder)>;
    using Trabalho = std::function<void(Concluir)>;

    FreioLogin(Regras regras, std::function<qint64()> relogio, QObject *parent = nullptr);

    /// Queues work for the address; `chave` is the account's key (empty when there is none).
    void pedir(const QHostAddress &endereco, const QString &chave, Trabalho trabalho);

    /// Counts an outcome as a queued request's completion does.
    void registrar(const QHostAddress &endereco, const QString &chave, Resultado resultado);

    /// The delay a failure from that address for that account adds now (after counting it).
    qint64 atraso(const QHostAddress &endereco, const QString &chave) const;

    /// The text under which an address is counted (IPv4-mapped IPv6 counts as IPv4).
    static QString chaveEndereco(const QHostAddress &endereco);

private:
    struct Pedido
    {
        QString chave;
        Trabalho trabalho;
    };
    struct Fila
    {
        std::deque<Pedido> pedidos;
        bool ocupada = false; ///< a check runs
        int retidas = 0;      ///< failures whose answer is held back
        qint64 liberacao = 0; ///< when the last held answer comes out
    };
    struct Falhas
    {
        int quantidade = 0;
        qint64 ultima = 0;
    };

    void proximo(const QString &endereco);
    void concluido(const QString &endereco, const QString &chave, Resultado resultado,
                   std::function<void()> responder);
    /// How long the answer of that outcome is held back; counts it in the address's turn.
    qint64 reter(const QString &endereco, const QString &chave, Resultado resultado);
    void liberarRetida(const QString &endereco);
    void contarResultado(const QString &endereco, const QString &chave, Resultado resultado);
    qint64 atrasoDe(const QString &endereco, const QString &chave) const;
    int falhas(const QHash<QString, Falhas> &tabela, const QString &chave) const;
    qint64 atrasoPara(int falhas) const;
    void contar(QHash<QString, Falhas> &tabela, const QString &chave);
    void podar(QHash<QString, Falhas> &tabela);

    Regras m_regras;
    std::function<qint64()> m_relogio;
    QHash<QString, Fila> m_filas;
    QHash<QString, Falhas> m_porEndereco;
    QHash<QString, Falhas> m_porConta;
};

} // namespace marapa::servidor
