// Rankings, the ranking menus and the room information sheet.
#include "ranking/rankings.h"

#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/canais.h"
#include "mainwindow/mdi.h"
#include "platform/navegadorqt.h"
#include "ranking/arqranking.h"
#include "ranking/chinfo.h"
#include "ranking/criarequipe.h"
#include "ranking/ficha.h"
#include "ranking/qequipe.h"
#include "ranking/ranking.h"

#include <QAction>
#include <QCursor>
#include <QDate>
#include <QMenu>

namespace marapa::ranking {

// The two tables key their windows by the profile's nickname and by the team's name. The menus and
// the server handlers are set up at once; if the main window has no mnu_Ranking, only its items
// are skipped.
Rankings::Rankings(core::Cliente &cliente, janelas::Mdi &mdi,
                   transferencias::Transferencias *transferencias, QObject *parent)
    : QObject(parent), m_cliente(cliente), m_mdi(mdi), m_transferencias(transferencias),
      m_fabricaNavegador([] { return std::make_unique<plataforma::NavegadorQt>(); }),
      m_fichas([](const Ficha &f) { return f.apelido(); }),
      m_equipes([](const QEquipe &e) { return e.nomeEquipe(); })
{
    criarMenus();
    registrarRankings();
    registrarFichas();
    registrarEquipes();
}

Rankings::~Rankings()
{
    // The windows belong to the main window; they go with the rankings.
    delete m_ranking;
    delete m_arquivo;
    delete m_info;
    delete m_criacao;
    // Profile and team windows are deleted later, through the event loop, while the dialogs held
    // by QPointer go at once. A pointer that a close has already cleared makes its delete do
    // nothing.
    m_fichas.paraCada([](Ficha &f) { f.deleteLater(); });
    m_equipes.paraCada([](QEquipe &e) { e.deleteLater(); });
}

QList<SalaListada> Rankings::salas() const
{
    QList<SalaListada> lista;
    const janelas::Canais *canais = m_mdi.canais();
    // Walks the room list by position, from 1 to nSalas, and skips positions with no room id. A
    // type known to the room registry wins; otherwise the list's style at that position is read as
    // a number.
    for (int p = 1; p <= canais->nSalas(); ++p) {
        const int id = canais->canalNaPosicao(p);
        if (id <= 0)
            continue;
        const auto tipo = m_mdi.salas().tipo(id);
        lista.append({id, canais->nomeDoCanal(id),
                      tipo ? *tipo : static_cast<int>(protocolo::Val(canais->estiloNaPosicao(p)))});
    }
    return lista;
}

int Rankings::primeiraSala(int tipo, const QString &marca) const
{
    const janelas::RegistroSalas &registro = m_mdi.salas();
    // Ids are scanned upward, so the lowest match wins. For example, marca "(64 " picks the first
    // room of type 5 whose name contains that text.
    for (int id = 1; id <= registro.nSalas(); ++id) {
        if (registro.tipo(id) != tipo)
            continue;
        if (marca.isEmpty() || m_mdi.canais()->nomeDoCanal(id).contains(marca))
            return id;
    }
    return 0;
}

Ranking *Rankings::ranking() const
{
    return m_ranking;
}

ChInfo *Rankings::info() const
{
    return m_info;
}

Ranking *Rankings::abrirRanking(int codigo, bool nova)
{
    // With nova an open window is deleted and a new one is built. Without nova the open window is
    // reused and only receives the new code.
    if (nova && m_ranking)
        delete m_ranking;
    if (!m_ranking) {
        m_ranking = new Ranking(
            m_cliente, m_transferencias,
            [this](int sala) {
                // Describes a room for the window's caption, with type -1 when the registry does
                // not know the room.
                const auto tipo = m_mdi.salas().tipo(sala);
                return SalaListada{sala, m_mdi.canais()->nomeDoCanal(sala), tipo ? *tipo : -1};
            },
            &m_mdi);
        // Closing deletes the window; m_ranking is a QPointer, so it becomes null and the next
        // call builds another window.
        m_ranking->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_ranking, &Ranking::fichaPedida, this, &Rankings::PedirFicha);
        connect(m_ranking, &Ranking::equipePedida, this,
                [this](const QString &equipe) { PedirEquipe(equipe, true); });
        connect(m_ranking, &QDialog::finished, &m_mdi, [this] { m_mdi.activateWindow(); });
    }
    m_ranking->show();
    m_ranking->raise();
    // The request goes out after show, so the "Aguarde" label appears on a visible window.
    m_ranking->MandaBala(codigo);
    return m_ranking;
}

ArqRanking *Rankings::abrirArquivo()
{
    // Built once, so the room list, the server's host and the year are read only at first opening.
    // Rooms of type -1 are left out.
    if (!m_arquivo) {
        QList<QPair<QString, int>> lista;
        for (const SalaListada &s : salas()) {
            if (s.tipo != -1)
                lista.append({s.nome, s.id});
        }
        m_arquivo = new ArqRanking(m_fabricaNavegador(), lista, m_cliente.conexao.sck().RemoteHost,
                                   QDate::currentDate().year(), &m_mdi);
        m_arquivo->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_arquivo->show();
    m_arquivo->raise();
    return m_arquivo;
}

QAction *Rankings::itemRanking(QMenu *menu, const QString &texto, const QString &atalho,
                               std::function<int()> codigo, bool nova)
{
    QAction *item = menu->addAction(texto);
    if (!atalho.isEmpty())
        item->setShortcut(QKeySequence(atalho));
    // The code is computed at click time, so room-based items follow the rooms as they are then. A
    // negative code means there is no ranking to show, and nothing opens.
    connect(item, &QAction::triggered, this, [this, codigo = std::move(codigo), nova] {
        const int c = codigo();
        if (c >= 0)
            abrirRanking(c, nova);
    });
    return item;
}

void Rankings::criarMenus()
{
    const auto fixo = [](int c) { return [c] { return c; }; };
    // The lowest room of a type, or -1 when there is none, so the item then does nothing.
    const auto salaDe = [this](int tipo, const QString &marca) {
        return [this, tipo, marca] {
            const int id = primeiraSala(tipo, marca);
            return id > 0 ? id : -1;
        };
    };
    // Adds the active room's id to a base code. For example, F4 in room 7 opens Codigo::Equipes +
    // 7; with no active room it beeps and returns -1.
    const auto atual = [this](int base) {
        return [this, base] {
            const int id = m_mdi.salaAtiva();
            if (id > 0)
                return base + id;
            m_cliente.som().bipe();
            return -1;
        };
    };

    if (auto *menu = m_mdi.findChild<QMenu *>(QStringLiteral("mnu_Ranking"))) {
        // The existing "current window" action is taken out and added again after the fixed items,
        // so it keeps its object, sits below them and gets F5.
        QAction *janelaAtual = m_mdi.item(QStringLiteral("mnu_RankingAtual"));
        menu->removeAction(janelaAtual);
        itemRanking(menu, QStringLiteral("Quiz Ranking Geral"), QStringLiteral("Ctrl+Shift+F5"),
                    fixo(Codigo::Geral), true);
        itemRanking(menu, QStringLiteral("Quiz Ranking Mensal"), QStringLiteral("Shift+F5"),
                    fixo(Codigo::Mensal), true);
        itemRanking(menu, QStringLiteral("Quiz Ranking Diário"), QStringLiteral("F6"),
                    fixo(Codigo::Diario), true);
        itemRanking(menu, QStringLiteral("Ranking dos Campeões"), QStringLiteral("F7"),
                    fixo(Codigo::Campeoes), true);
        menu->addSeparator();
        itemRanking(menu, QStringLiteral("Xadrez Ranking Geral"), QStringLiteral("Ctrl+F5"),
                    salaDe(2, {}), true);
        itemRanking(menu, QStringLiteral("Damas 64 Ranking Geral"), {},
                    salaDe(5, QStringLiteral("(64 ")), true);
        itemRanking(menu, QStringLiteral("Damas 100 Ranking Geral"), {},
                    salaDe(5, QStringLiteral("(100 ")), true);
        menu->addSeparator();
        menu->addAction(janelaAtual);
        janelaAtual->setShortcut(QKeySequence(Qt::Key_F5));
        // F5 opens the active room's own ranking, whose code is the room id itself; with no active
        // room it beeps.
        m_mdi.definirAcao(QStringLiteral("mnu_RankingAtual"), [this](const QString &) {
            const int id = m_mdi.salaAtiva();
            if (id > 0)
                abrirRanking(id, true);
            else
                m_cliente.som().bipe();
        });
        QMenu *equipes = menu->addMenu(QStringLiteral("Ranking de Equipes"));
        equipes->setObjectName(QStringLiteral("mnu_RankingEquipes"));
        itemRanking(equipes, QStringLiteral("Ranking dos Campeões"), {},
                    fixo(Codigo::EquipesTitulos), false);
        itemRanking(equipes, QStringLiteral("Quiz Ranking Geral"), {}, fixo(Codigo::Equipes),
                    false);
        itemRanking(equipes, QStringLiteral("Quiz Ranking Mensal"), {}, fixo(Codigo::EquipesMensal),
                    false);
        itemRanking(equipes, QStringLiteral("Janela atual"), QStringLiteral("F4"),
                    atual(Codigo::Equipes), false);
        menu->addSeparator();
        menu->addAction(QStringLiteral("Arquivo"), this, [this] { abrirArquivo(); });
        menu->setDefaultAction(janelaAtual);
        // The toolbar's ranking button pops this same menu up at the cursor.
        m_mdi.definirAcao(QStringLiteral("botao_ranking"),
                          [menu](const QString &) { menu->popup(QCursor::pos()); });
    }
    // Registered even when the ranking menu is missing, so the archive button still works.
    m_mdi.definirAcao(QStringLiteral("botao_arquivo"), [this](const QString &) { abrirArquivo(); });

    // The room popup of a quiz room's "Ranking" button; its Tag holds the room id.
    m_lcRanking = new QMenu(&m_mdi);
    m_lcRanking->setObjectName(QStringLiteral("mnu_lcRanking"));
    // The Tag is read when an item is triggered; a Tag that is missing or 0 reads as 0 and does
    // nothing.
    const auto salaDoMenu = [this] { return m_lcRanking->property("Tag").toInt(); };
    m_lcRanking->addAction(QStringLiteral("Ranking Mensal"), this, [this, salaDoMenu] {
        if (salaDoMenu() > 0)
            abrirRanking(salaDoMenu(), false);
    });
    m_lcRanking->addAction(QStringLiteral("Ranking de Equipes"), this, [this, salaDoMenu] {
        // A room's team ranking is the team code plus the room id, as with F4.
        if (salaDoMenu() > 0)
            abrirRanking(Codigo::Equipes + salaDoMenu(), false);
    });

    // The room list's "&Ranking Mensal": its Tag holds the entry's position. A board room's
    // month has a code of its own (its own id ranks the game for all time).
    m_mdi.definirAcao(QStringLiteral("mnu_CRanking"), [this](const QString &) {
        const int posicao = m_mdi.mnu_Canal()->property("Tag").toInt();
        const int id = m_mdi.canais()->canalNaPosicao(posicao);
        // A board room's month uses MensalTabuleiro + id, and other rooms use the id itself; a
        // position with no room does nothing.
        const auto tipo = id > 0 ? m_mdi.salas().tipo(id) : std::nullopt;
        if (id > 0)
            abrirRanking(tipo && salaDeTabuleiro(*tipo) ? Codigo::MensalTabuleiro + id : id, false);
    });

    // Board rooms ask for their room's ranking through this action (data: the room id).
    auto *porSala = new QAction(&m_mdi);
    porSala->setObjectName(QStringLiteral("abrirRanking"));
    connect(porSala, &QAction::triggered, this, [this, porSala] {
        // The room id travels in the action's data; an id of 0 or none does nothing.
        const int id = porSala->data().toInt();
        if (id > 0)
            abrirRanking(id, false);
    });
}

void Rankings::registrarRankings()
{
    core::Despachante &d = m_cliente.despachante;
    // R and eR lines share one handler that passes arguments 1 to 4. With no ranking window open
    // they are dropped.
    const auto linha = [this](const core::Comando &c) {
        if (m_ranking)
            m_ranking->aoLinha(c.token, c.args[1], c.args[2], c.args[3], c.args[4]);
    };
    d.registrar(QStringLiteral("R"), linha);
    d.registrar(QStringLiteral("eR"), linha);
    d.registrar(QStringLiteral("nJ"), [this](const core::Comando &c) {
        if (m_ranking)
            m_ranking->aoTotal(protocolo::Val(c.args[1]));
    });
    d.registrar(QStringLiteral("I"), [this](const core::Comando &c) { aoInfo(c); });
}

void Rankings::aoInfo(const core::Comando &c)
{
    if (!m_info) {
        m_info = new ChInfo(&m_mdi);
        m_info->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_info, &ChInfo::fichaPedida, this, &Rankings::PedirFicha);
    }
    // args[1] is the room id. Its name from the room list goes along with all the arguments.
    const int sala = static_cast<int>(protocolo::Val(c.args[1]));
    m_info->preencher(c.args, m_mdi.canais()->nomeDoCanal(sala));
    m_info->show();
    m_info->raise();
}

} // namespace marapa::ranking
