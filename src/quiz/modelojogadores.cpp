/*
 * Keeps the players bar as a vector of rows sorted by descending points and addressed from 1, plus
 * two arrays of ten star slots. Adding a player removes any old row for that nickname and then
 * binary-searches the new row's place. Changing points writes the value and then moves the row
 * upward in one pass. MaisJogador and MenosJogador adjust m_nSemPontos whenever they add or remove
 * a watcher row (negative points), which keeps contagem in step.
 */
#include "quiz/modelojogadores.h"

namespace marapa::quiz {

namespace {
const QColor kCorSemPontos(0, 100, 0);
}

// Linear scan by exact nickname; the 1-based result lets 0 stand for "not found", so callers test
// it as a bool.
int ModeloJogadores::indice(const QString &apelido) const
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas.at(i).apelido == apelido)
            return i + 1;
    }
    return 0;
}

int ModeloJogadores::posicaoDeInsercao(qint64 pontos) const
{
    // Binary search: the newcomer goes after every row with as many points or more.
    int lo = 1;
    int hi = nJogadores();
    while (lo <= hi) {
        const int meio = lo + (hi - lo) / 2;
        if (linha(meio).pontos < pontos)
            hi = meio - 1;
        else
            lo = meio + 1;
    }
    // lo ends one past the last row with as many points or more: with rows 50, 30, 30, 10 and 30
    // incoming, lo goes 3, then 4, and hi drops to 3, so the newcomer becomes row 4, after both
    // 30s.
    return lo;
}

void ModeloJogadores::MaisJogador(const QString &apelido, qint64 pontos)
{
    bool italico = false;
    // A re-added nickname keeps only its italic flag; its old row goes first so the search below
    // does not count it.
    if (const int existente = indice(apelido)) {
        italico = linha(existente).italico;
        if (linha(existente).pontos < 0)
            --m_nSemPontos;
        m_linhas.removeAt(existente - 1);
    }
    LinhaJogador nova;
    nova.apelido = apelido;
    nova.pontos = pontos;
    nova.italico = italico;
    if (pontos < 0) {
        nova.cor = kCorSemPontos;
        nova.pontosVisiveis = false;
        ++m_nSemPontos;
    } else {
        nova.cor = Qt::black;
        nova.pontosVisiveis = m_pontosVisiveis;
    }
    // posicaoDeInsercao is 1-based; minus 1 gives the vector index.
    m_linhas.insert(posicaoDeInsercao(pontos) - 1, nova);
}

bool ModeloJogadores::MenosJogador(const QString &apelido)
{
    const int n = indice(apelido);
    if (n == 0)
        return false;
    // Stars are only hidden, not cleared, so a slot keeps the Tag of a player who left.
    for (auto &tipo : m_estrelas) {
        for (Estrela &e : tipo) {
            if (e.Tag == apelido)
                e.visivel = false;
        }
    }
    if (linha(n).pontos < 0)
        --m_nSemPontos;
    m_linhas.removeAt(n - 1);
    return true;
}

void ModeloJogadores::subir(int n)
{
    // One upward pass: whole rows change places, so colour, hidden points and italics stay
    // with their player; stars follow their Tag.
    for (int i = n - 1; i >= 1; --i) {
        // Strict > leaves ties in place; e.g. rows 50, 30, 20 with row 3 raised to 40 swap once
        // into 50, 40, 30 and stop below 50. A row whose points fall is not moved down.
        if (m_linhas.at(i).pontos > m_linhas.at(i - 1).pontos)
            m_linhas.swapItemsAt(i, i - 1);
    }
}

bool ModeloJogadores::Ponto(const QString &apelido, qint64 valor)
{
    const int n = indice(apelido);
    if (n == 0)
        return false;
    // Delegates so the row is moved in one place only.
    return definirPontos(apelido, m_linhas.at(n - 1).pontos + valor);
}

bool ModeloJogadores::definirPontos(const QString &apelido, qint64 pontos)
{
    const int n = indice(apelido);
    if (n == 0)
        return false;
    m_linhas[n - 1].pontos = pontos;
    subir(n);
    return true;
}

bool ModeloJogadores::marcarAusente(const QString &apelido, bool ausente)
{
    const int n = indice(apelido);
    if (n == 0)
        return false;
    m_linhas[n - 1].italico = ausente;
    return true;
}

void ModeloJogadores::setPontosVisiveis(bool visiveis)
{
    m_pontosVisiveis = visiveis;
    // Watcher rows stay hidden whatever the flag.
    for (LinhaJogador &l : m_linhas)
        l.pontosVisiveis = visiveis && l.pontos >= 0;
}

void ModeloJogadores::Estrelar(TipoEstrela tipo, const QString &argumento, int posicao, int x)
{
    auto &slots = m_estrelas[tipo];
    const bool inserir = argumento.startsWith(QLatin1Char('+'));
    if (inserir && posicao >= kEstrelas) {
        slots[kEstrelas - 1].visivel = false;
    } else if (inserir && posicao >= 1) {
        // Copies each slot onto the next from the end down, dropping the last; "+" at 3 moves
        // slots 2–8 to 3–9 and frees slot 2 for the new star.
        for (int s = kEstrelas - 1; s >= posicao; --s)
            slots[s] = slots[s - 1];
    }
    if (posicao < 1 || posicao > kEstrelas)
        return;
    const QString apelido = argumento.mid(1);
    // The prefix character is dropped whatever it is; an unknown nickname places no star, though a
    // "+" shift has already happened.
    if (indice(apelido) == 0)
        return;
    Estrela &e = slots[posicao - 1];
    e.Tag = apelido;
    e.visivel = true;
    e.x = x;
}

} // namespace marapa::quiz
