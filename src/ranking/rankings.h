#pragma once

#include "ranking/tabelajanelas.h"
#include "ranking/textosranking.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace marapa::core {
class Cliente;
struct Comando;
} // namespace marapa::core
namespace marapa::janelas {
class Mdi;
}
namespace marapa::plataforma {
class Navegador;
}
namespace marapa::transferencias {
class Transferencias;
}

namespace marapa::ranking {

class ArqRanking;
class ChInfo;
class CriarEquipe;
class Ficha;
class QEquipe;
class Ranking;

/// Rankings, room information, player profiles and teams wired into the main window: the
/// "Ran&king" menu and its room popups, the profile and team items of the menus and toolbar,
/// and the server's replies.
class Rankings : public QObject
{
    Q_OBJECT

public:
    using FabricaNavegador = std::function<std::unique_ptr<plataforma::Navegador>()>;

    Rankings(core::Cliente &cliente, janelas::Mdi &mdi,
             transferencias::Transferencias *transferencias, QObject *parent = nullptr);
    ~Rankings() override;

    /// The browser of the archive window (the real one unless a test gives another).
    void setFabricaNavegador(FabricaNavegador fabrica) { m_fabricaNavegador = std::move(fabrica); }

    // Rankings and room information (rankings.cpp)
    /// Shows the ranking window and asks for a code; `nova` closes an open one first.
    Ranking *abrirRanking(int codigo, bool nova);
    Ranking *ranking() const;
    ArqRanking *abrirArquivo();
    ChInfo *info() const;
    /// The rooms of the room list, in its order.
    QList<SalaListada> salas() const;
    /// The lowest room id of a type (and, when given, whose name contains `marca`); 0 if none.
    int primeiraSala(int tipo, const QString &marca = {}) const;
    QMenu *mnu_lcRanking() const { return m_lcRanking; }

    // Profiles (rankingsfichas.cpp)
    /// Opens (or reuses) the profile window of a nickname and asks the server for it.
    Ficha *PedirFicha(const QString &apelido);
    Ficha *ficha(const QString &apelido) const;
    int entradasDeFichas() const { return m_fichas.tamanho(); }
    /// The player popup's "Verificar &ficha": a nickname, or a nickname, ":" and a room id.
    void verificarFicha(const QString &tagMenu);
    /// The player popup's "&Gráfico de desempenho no Quiz".
    void desempenho(const QString &apelido);

    // Teams (rankingsequipes.cpp)
    /// Opens (or reuses) a team's window; with `pedir` asks the server for the team.
    QEquipe *PedirEquipe(const QString &equipe, bool pedir);
    QEquipe *equipe(const QString &nome) const;
    CriarEquipe *criacao() const;
    CriarEquipe *abrirCriacao();

private:
    // rankings.cpp
    void criarMenus();
    QAction *itemRanking(QMenu *menu, const QString &texto, const QString &atalho,
                         std::function<int()> codigo, bool nova);
    void registrarRankings();
    void aoInfo(const core::Comando &c);
    // rankingsfichas.cpp
    void registrarFichas();
    void paraFicha(const core::Comando &c, const std::function<void(Ficha &)> &acao);
    bool perguntarApelido(const QString &acao, const QString &pergunta, const QString &titulo,
                          QString &resposta);
    // rankingsequipes.cpp
    void registrarEquipes();
    void aoEquipe(const core::Comando &c);
    void aoConvite(const QString &equipe);
    void aoPontosDaEquipe(const core::Comando &c);
    void estrelar(const core::Comando &c, bool dourada);

    core::Cliente &m_cliente;
    janelas::Mdi &m_mdi;
    QPointer<transferencias::Transferencias> m_transferencias;
    FabricaNavegador m_fabricaNavegador;
    QPointer<Ranking> m_ranking;
    QPointer<ArqRanking> m_arquivo;
    QPointer<ChInfo> m_info;
    QPointer<CriarEquipe> m_criacao;
    QMenu *m_lcRanking = nullptr;
    TabelaJanelas<Ficha> m_fichas;
    TabelaJanelas<QEquipe> m_equipes;
};

} // namespace marapa::ranking
