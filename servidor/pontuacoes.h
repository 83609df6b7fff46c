#pragma once

#include <QString>

namespace marapa::servidor {

/// The players' ratings, one per game kind ("xadrez", "damas8", "damas10"), in the server's
/// SQLite database. A player who never played a rated game of a kind has the initial points.
class Pontuacoes
{
public:
    static constexpr int PontosIniciais = 1500;

    Pontuacoes();
    ~Pontuacoes();
    Pontuacoes(const Pontuacoes &) = delete;
    Pontuacoes &operator=(const Pontuacoes &) = delete;

    /// Opens the database file (the accounts' one); false with `erro` filled on failure.
    bool abrir(const QString &arquivo, QString *erro);

    struct Registro
    {
        int pontos = PontosIniciais;
        int jogos = 0; ///< rated games played
    };
    Registro registro(const QString &chave, const QString &jogo) const;
    bool gravar(const QString &chave, const QString &jogo, const Registro &registro);

private:
    QString m_conexao;
};

} // namespace marapa::servidor
