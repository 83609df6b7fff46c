/*
 * Maps game names to factories that build a concrete rules object, and implements the non-virtual
 * entry points of Regras around the game hooks. A requested move is first resolved against the
 * generated legal list through vMesmoLance. The generated copy is the one played and recorded in
 * m_historico. definirPosicao and posicaoInicial clear that history. desfazerLance drops its last
 * entry before asking the game to restore its previous position, and does nothing when the history
 * is empty.
 */
#include "boardgames/regras/regras.h"

#include "boardgames/regras/regrasdamas.h"
#include "boardgames/regras/regrasxadrez.h"

#include <algorithm>

namespace marapa::regras {

namespace {

struct Fabrica
{
    const char *nome;
    std::unique_ptr<Regras> (*criar)();
};

// The order of this table is the order jogos() lists the names in; criar compares names exactly,
// case included.
const Fabrica fabricas[] = {
    {"xadrez", [] { return std::unique_ptr<Regras>(new RegrasXadrez); }},
    {"damas8", [] { return std::unique_ptr<Regras>(new RegrasDamas(8)); }},
    {"damas10", [] { return std::unique_ptr<Regras>(new RegrasDamas(10)); }},
};

} // namespace

std::unique_ptr<Regras> Regras::criar(const QString &jogo)
{
    for (const Fabrica &f : fabricas)
        if (jogo == QLatin1String(f.nome))
            return f.criar();
    return nullptr;
}

QStringList Regras::jogos()
{
    QStringList r;
    for (const Fabrica &f : fabricas)
        r << QLatin1String(f.nome);
    return r;
}

void Regras::posicaoInicial()
{
    m_historico.clear();
    vPosicaoInicial();
}

bool Regras::definirPosicao(const QString &texto)
{
    // A text the game rejects leaves both the position and the history as they were.
    if (!vDefinirPosicao(texto))
        return false;
    m_historico.clear();
    return true;
}

QVector<Lance> Regras::lancesLegais() const
{
    return vLancesLegais();
}

Lance Regras::procurar(const Lance &lance) const
{
    const QVector<Lance> legais = vLancesLegais();
    const auto it = std::find_if(legais.begin(), legais.end(),
                                 [&](const Lance &l) { return vMesmoLance(l, lance); });
    return it == legais.end() ? Lance() : *it;
}

bool Regras::fazerLance(const Lance &lance)
{
    // Playing the generated move instead of the request fills in what the request may leave out,
    // such as a queen promotion or a draughts capture path.
    const Lance legal = procurar(lance);
    // procurar returns a default Lance, whose origem is -1, when no legal move matches.
    if (legal.origem < 0)
        return false;
    vFazerLance(legal);
    m_historico.append(legal);
    return true;
}

void Regras::desfazerLance()
{
    if (m_historico.isEmpty())
        return;
    m_historico.removeLast();
    vDesfazerLance();
}

} // namespace marapa::regras
