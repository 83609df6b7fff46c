#pragma once

#include "adiadas.h"
#include "boardgames/regras/resultado.h"
#include "comportamentosala.h"
#include "contexto.h"
#include "core/protocolo/argumentos.h"
#include "mesajogo.h"
#include "modulo.h"
#include "pontuacoes.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

namespace marapa::servidor {

class Salas;
class Sala;
class Sessao;

/**
 * The board games of the chess and draughts rooms: proposals, starting, refereeing timed
 * games, watchers, draw offers, results and ratings, adjourning and restoring. Chess ("x")
 * and draughts ("d") share all of it and differ only in their VarianteJogo. Who sends a line
 * and which seat and room that means always come from the session, never from the line.
 */
class Partidas : public QObject, public Modulo
{
    Q_OBJECT

public:
    /// `relogio` gives monotonic milliseconds (injectable for tests).
    Partidas(Contexto &contexto, Salas &salas, std::function<qint64()> relogio,
             QObject *parent = nullptr);

    /// Prepares the ratings and adjourned games tables and takes back the games adjourned
    /// before a restart; false with `erro` filled on failure.
    bool abrir(QString *erro);

    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;
    void jogadorSaiu(Sessao &sessao) override;

    // Room hooks (board rooms).
    void entrouNaSala(Sala &sala, Sessao &sessao);
    void saiuDaSala(Sala &sala, Sessao &sessao);
    QString dadosMembro(const Sala &sala, const Sessao &sessao) const;

    /// The ratings and results of rated games.
    const Pontuacoes &pontuacoes() const { return m_pontuacoes; }
    /// The game of a board room; null for any other room.
    const VarianteJogo *varianteDaSala(int sala) const;

    // Test control.
    QStringList listarMesas() const;
    bool definirRelogio(int numero, int lado, qint64 decimos);
    /// Ends games whose side to move has run out of time (also run by a timer).
    void verificarTempos();

    /// How much later than its own count the server lets a move or a flag arrive (tenths).
    static constexpr qint64 ToleranciaDecimos = 20;
    static constexpr int MaxPropostas = 3;

private:
    using Argumentos = protocolo::Argumentos;

    // Lines.
    QString linha(const Mesa &mesa, const QString &sufixo, const QString &resto = {},
                  bool comSala = true) const;
    void enviar(const QString &chave, const QString &texto) const;
    void enviarJogadores(const Mesa &mesa, const QString &texto) const;
    void enviarObservadores(const Mesa &mesa, const QString &texto) const;
    void enviarSala(const Mesa &mesa, const QString &texto) const;
    QString anuncio(const Mesa &mesa) const;
    /// Minutes, seconds and (chess) the move limit, as proposals and starts write them.
    static QString condicoes(const Mesa &mesa);
    qint64 agora() const { return m_relogio(); }

    // Tables.
    Mesa *mesa(int numero);
    bool ocupado(const QString &chave) const;
    int propostasAbertas(const QString &chave) const;
    void remover(int numero);
    const VarianteJogo *varianteDaSala(const Sala &sala) const;

    // Proposals and starting (partidas.cpp).
    void propor(Sessao &s, const VarianteJogo &v, int sala, const Argumentos &a, int primeiro);
    void clicar(Sessao &s, const VarianteJogo &v, int numero);
    void iniciar(Mesa &mesa);
    void confirmar(Sessao &s, int numero);
    void prontoPara(Sessao &s, int numero);
    void recusar(Sessao &s, int numero);
    void cancelarInicio(Mesa &mesa, const QString &quemRecusou);
    void observar(Sessao &s, Mesa &mesa);
    void deixarDeObservar(const QString &chave, Mesa &mesa);

    // Play (partidasjogo.cpp).
    void lance(Sessao &s, QChar prefixo, const Argumentos &a);
    void empate(Sessao &s, QChar prefixo, const QString &tabela);
    void desistir(Sessao &s, QChar prefixo, const QString &tabela);
    void tempoEsgotado(Sessao &s, QChar prefixo, const QString &tabela);
    /// The game being played at that table by this player, with that token prefix.
    Mesa *mesaJogando(Sessao &s, QChar prefixo, const QString &tabela);
    qint64 decorrido(const Mesa &mesa) const;
    void terminar(Mesa &mesa, const regras::Resultado &resultado);
    /// Each side's rating before and after a game.
    using Variacoes = std::array<std::pair<int, int>, 2>;
    Variacoes creditar(Mesa &mesa, const regras::Resultado &resultado);
    /// "xFim" / "dFim" to the players and watchers: the winner, each side's new rating and
    /// its change ("-" in a friendly game) and how the game ended.
    void anunciarFim(const Mesa &mesa, const regras::Resultado &resultado,
                     const std::optional<Variacoes> &variacoes);
    QString textoFinal(const Mesa &mesa, const regras::Resultado &resultado) const;
    void calcularAposta(Mesa &mesa);
    void agendarVerificacao();

    // Dropped connections, leaving and restoring (partidasadiamento.cpp).
    void abandonar(const QString &chave, bool conexaoCaiu, int soNaSala = 0);
    void adiar(Mesa &mesa, const QString &quemCaiu);
    void cancelar(Mesa &mesa, const QString &quemCaiu);
    void tentarRestaurar(const QString &chave);
    void restaurar(Mesa &mesa);

    Contexto &m_ctx;
    Salas &m_salas;
    std::function<qint64()> m_relogio;
    Pontuacoes m_pontuacoes;
    Adiadas m_adiadas;
    std::map<int, Mesa> m_mesas;
    int m_proximaMesa = 1;
    QTimer m_tempos;
};

/// The room behaviour of chess and draughts rooms: ratings in the member lines, the tables
/// sent to whoever enters, leaving a room ends what its player had there.
class ComportamentoPartidas : public ComportamentoSala
{
public:
    explicit ComportamentoPartidas(Partidas &partidas) : m_partidas(partidas) {}
    QString dadosMembro(const Sala &sala, const Sessao &sessao) const override;
    void entrou(Sala &sala, Sessao &sessao) override;
    void saiu(Sala &sala, Sessao &sessao) override;

private:
    Partidas &m_partidas;
};

} // namespace marapa::servidor
