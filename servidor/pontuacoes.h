#pragma once

#include <QString>

namespace marapa::servidor {

class Contas;

/// The players' ratings, one per game kind ("xadrez", "damas8", "damas10"), in a table of
/// the accounts' database. A player who never played a rated game of a kind has the initial
/// points.
class Pontuacoes
{
public:
    static constexpr int PontosIniciais = 1500;

    explicit Pontuacoes(const Contas &contas) : m_contas(contas) {}

    /// Creates the table when needed; false with `erro` filled on failure.
    bool abrir(QString *erro);

    struct Registro
    {
        int pontos = PontosIniciais;
        int jogos = 0; ///< rated games played
    };
    Registro registro(const QString &chave, const QString &jogo) const;
    bool gravar(const QString &chave, const QString &jogo, const Registro &registro);

private:
    const Contas &m_contas;
};

} // namespace marapa::servidor
