#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

namespace marapa::quiz {

/// One row of the players bar, moved whole when rows change places.
struct LinhaJogador
{
    QString apelido;
    qint64 pontos = 0;
    QColor cor;
    bool pontosVisiveis = true;
    bool italico = false;
};

/// A star after a nickname: which player it follows (`Tag`) and where it stands.
struct Estrela
{
    QString Tag;
    bool visivel = false;
    int x = 0;
};

/// The rows and stars of the players bar, in descending order of points. Rows are numbered
/// from 1 as the bar shows them; stars follow their player's row wherever it moves.
class ModeloJogadores
{
public:
    static constexpr int kEstrelas = 10;
    enum TipoEstrela
    {
        Prata = 0,
        Dourada = 1
    };

    /// Adds a player after every row with as many points or more; a nickname already listed
    /// has its row updated and placed again. A negative value marks a watcher: dark green, no
    /// points, not counted.
    void MaisJogador(const QString &apelido, qint64 pontos);
    /// Removes the row and hides the player's stars; false for an unknown nickname.
    bool MenosJogador(const QString &apelido);
    /// Adds `valor` to the player's points and moves the whole row up past every row with fewer
    /// points; false for an unknown nickname.
    bool Ponto(const QString &apelido, qint64 valor);
    /// Sets the player's points as given and moves the row up likewise.
    bool definirPontos(const QString &apelido, qint64 pontos);
    bool marcarAusente(const QString &apelido, bool ausente);
    /// Shows or hides the points of every row that has points (the chat form hides them).
    void setPontosVisiveis(bool visiveis);

    /// Places a star of `tipo` for `argumento` (a one-character prefix and the nickname) in
    /// slot `posicao` − 1; "+" first shifts the later slots up. `x` is where the star stands.
    /// Positions outside 1–10 change nothing (except "+" at 10 and above, which hides slot 9).
    void Estrelar(TipoEstrela tipo, const QString &argumento, int posicao, int x);

    int nJogadores() const { return static_cast<int>(m_linhas.size()); }
    int nSemPontos() const { return m_nSemPontos; }
    /// Players who count: rows minus watchers.
    int contagem() const { return nJogadores() - m_nSemPontos; }
    /// Row n (1 to nJogadores()).
    const LinhaJogador &linha(int n) const { return m_linhas.at(n - 1); }
    /// The row of a nickname, or 0.
    int indice(const QString &apelido) const;
    const std::array<Estrela, kEstrelas> &estrelas(TipoEstrela tipo) const
    {
        return m_estrelas[tipo];
    }

private:
    int posicaoDeInsercao(qint64 pontos) const;
    void subir(int n);

    QVector<LinhaJogador> m_linhas;
    int m_nSemPontos = 0;
    bool m_pontosVisiveis = true;
    std::array<std::array<Estrela, kEstrelas>, 2> m_estrelas{};
};

} // namespace marapa::quiz
