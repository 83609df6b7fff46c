#pragma once

#include "ranking/textosranking.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QLabel;
class QPushButton;
class QScrollBar;

namespace marapa::core {
class Cliente;
class FonteImagens;
} // namespace marapa::core
namespace marapa::plataforma {
class Temporizador;
}

namespace marapa::ranking {

class FotoRanking;
class RotuloClicavel;

/// The window `Ranking`: ten places of a ranking of players or teams at a time, with photos,
/// paged with the scroll bar `vs` whose value is the place shown in the first row.
class Ranking : public QDialog
{
    Q_OBJECT

public:
    /// `salaDe` describes a room by its id (for the caption of a room's ranking).
    Ranking(core::Cliente &cliente, core::FonteImagens *fotos,
            std::function<SalaListada(int sala)> salaDe, QWidget *parent = nullptr);
    ~Ranking() override;

    static constexpr int kLinhas = 10;
    int NickMax() const { return kLinhas - 1; }

    /// Clears the window and asks for the first ten places of a ranking.
    void MandaBala(int canal);
    /// The code shown (the window's Tag); -1 before the first request.
    int codigo() const { return m_codigo; }

    /// One "R"/"eR" line: the token and its four arguments. Lines of another code are stale
    /// answers to a ranking no longer shown and are dropped.
    void aoLinha(const QString &token, const QString &codigoServidor, const QString &posicao,
                 const QString &nome, const QString &pontos);
    /// "nJ": how many places the ranking has.
    void aoTotal(qint64 total);
    /// One tick of tmr_PedirFotos: missing photos are looked up (and fetched when allowed).
    void pedirFotos();

    FotoRanking *Foto(int i) const { return m_linhas.at(i).foto; }
    RotuloClicavel *Apelido(int i) const { return m_linhas.at(i).apelido; }
    QLabel *Info(int i) const { return m_linhas.at(i).info; }
    QScrollBar *vs() const { return m_vs; }
    QLabel *lblPos() const { return m_lblPos; }
    plataforma::Temporizador *tmr_PedirFotos() const { return m_tmrPedirFotos; }

Q_SIGNALS:
    /// A name was clicked in a ranking of players.
    void fichaPedida(const QString &apelido);
    /// A name was clicked in a ranking of teams.
    void equipePedida(const QString &equipe);

private:
    struct Linha
    {
        FotoRanking *foto = nullptr;
        RotuloClicavel *apelido = nullptr;
        QLabel *info = nullptr;
    };

    void criarLinhas();
    void esvaziar(int i);
    void aoRolar(int valor);
    void aoArrastar(int valor);
    void mostrarPosicao(const QString &texto);
    void aoClicarNome(int i);

    core::Cliente &m_cliente;
    core::FonteImagens *m_fotos = nullptr;
    std::function<SalaListada(int)> m_salaDe;
    QVector<Linha> m_linhas;
    QScrollBar *m_vs = nullptr;
    QLabel *m_lblPos = nullptr;
    QPushButton *m_cmdFocus = nullptr;
    plataforma::Temporizador *m_tmrPedirFotos = nullptr;
    int m_codigo = -1;
};

} // namespace marapa::ranking
