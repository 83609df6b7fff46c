#pragma once

#include "pontuacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace marapa::servidor {

class Contas;

/// The players' ratings, one per game kind ("xadrez", "damas8", "damas10"), and the results
/// of their rated games, in tables of the accounts' database. A player who never played a
/// rated game of a kind has the initial points and is not ranked in it.
class Pontuacoes
{
public:
    static constexpr int PontosIniciais = 1500;

    explicit Pontuacoes(const Contas &contas) : m_contas(contas) {}

    /// Creates the tables when needed; false with `erro` filled on failure.
    bool abrir(QString *erro);

    struct Registro
    {
        int pontos = PontosIniciais;
        int jogos = 0; ///< rated games played
    };
    Registro registro(const QString &chave, const QString &jogo) const;
    bool gravar(const QString &chave, const QString &jogo, const Registro &registro);

    /// How a rated game ended for one player.
    enum class Desfecho
    {
        Derrota = -1,
        Empate = 0,
        Vitoria = 1,
    };
    /// Keeps the result of a rated game played on `dia` and the rating it left.
    bool anotar(const QString &chave, const QString &jogo, Desfecho desfecho, int pontos,
                QDate dia);

    struct Placar
    {
        int vitorias = 0;
        int empates = 0;
        int derrotas = 0;
    };
    Placar placar(const QString &chave, const QString &jogo) const;

    /// Players with rated games of the kind, best rating first (ties by key).
    QList<Colocacao> classificacao(const QString &jogo) const;
    /// Players who played a rated game of the kind in the month of `mes`, by the rating their
    /// last game of that month left, best first (ties by key).
    QList<Colocacao> classificacaoMensal(const QString &jogo, QDate mes) const;

private:
    const Contas &m_contas;
};

} // namespace marapa::servidor
