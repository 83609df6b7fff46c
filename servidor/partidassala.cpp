// Watchers, the board rooms' behaviour and the two game variants.
#include "jogadores.h"
#include "partidas.h"
#include "sala.h"
#include "sessao.h"

namespace marapa::servidor {

// This is a function-local static, so it is built once and every caller gets the same object.
const VarianteJogo &VarianteJogo::xadrez()
{
    static const VarianteJogo v{QLatin1Char('x'), QStringLiteral("xadrez"), false, true, true, 2};
    return v;
}

const VarianteJogo &VarianteJogo::damas(int tamanho)
{
    static const VarianteJogo d8{QLatin1Char('d'), QStringLiteral("damas8"), true, false, false, 5};
    static const VarianteJogo d10{
        QLatin1Char('d'), QStringLiteral("damas10"), true, false, false, 5};
    // Any size other than 8 gets the 10-square variant. Both variants share the prefix 'd'.
    return tamanho == 8 ? d8 : d10;
}

void Partidas::observar(Sessao &s, Mesa &m)
{
    // A key watches at most one table per room, so any other table in the same room drops it
    // first.
    for (auto &[numero, outra] : m_mesas) {
        if (outra.sala == m.sala && &outra != &m && outra.observadores.contains(s.chave()))
            deixarDeObservar(s.chave(), outra);
    }
    const QString n = QString::number(m.numero);
    s.enviar(linha(m, QStringLiteral("O"),
                   n + QLatin1Char(' ') + m.apelidos[0] + QLatin1Char(' ') + m.apelidos[1]));
    s.enviar(linha(m, QStringLiteral("OI"), n));
    s.enviar(linha(m, QStringLiteral("OT"),
                   QStringLiteral("%1 %2 %3").arg(n).arg(m.minutos[0]).arg(m.minutos[1])));
    // The newcomer is sent every step made so far, so its board catches up with the game.
    for (const Mesa::Passo &p : m.passos) {
        QString resto = QStringLiteral("%1 %2 %3").arg(n).arg(p.origem).arg(p.destino);
        if (m.variante->comPeca)
            resto += QLatin1Char(' ') + QString::number(p.peca);
        s.enviar(
            linha(m, QStringLiteral("O!"), resto + QLatin1Char(' ') + QString::number(p.restante)));
    }
    // The arrival goes out before the key is appended, so the newcomer does not get its own "+o".
    const QString entrada = linha(m, QStringLiteral("+o"), n + QLatin1Char(' ') + s.apelido());
    enviarJogadores(m, entrada);
    enviarObservadores(m, entrada);
    if (!m.observadores.contains(s.chave()))
        m.observadores.append(s.chave());
}

void Partidas::deixarDeObservar(const QString &chave, Mesa &m)
{
    // A departure is announced only if the key really was watching. An offline key is named by the
    // key itself.
    if (!m.observadores.removeAll(chave))
        return;
    const Sessao *s = m_ctx.jogadores.online(chave);
    const QString apelido = s ? s->apelido() : chave;
    const QString saida =
        linha(m, QStringLiteral("-o"), QString::number(m.numero) + QLatin1Char(' ') + apelido);
    enviarJogadores(m, saida);
    enviarObservadores(m, saida);
}

QString Partidas::dadosMembro(const Sala &sala, const Sessao &sessao) const
{
    const VarianteJogo *v = varianteDaSala(sala);
    // A room without a variant reports the values of a default-constructed Registro.
    const Pontuacoes::Registro r =
        v ? m_pontuacoes.registro(sessao.chave(), v->jogo) : Pontuacoes::Registro{};
    return QStringLiteral("%1 %2").arg(r.pontos).arg(r.jogos);
}

QString ComportamentoPartidas::dadosMembro(const Sala &sala, const Sessao &sessao) const
{
    return m_partidas.dadosMembro(sala, sessao);
}

void ComportamentoPartidas::entrou(Sala &sala, Sessao &sessao)
{
    m_partidas.entrouNaSala(sala, sessao);
}

void ComportamentoPartidas::saiu(Sala &sala, Sessao &sessao)
{
    m_partidas.saiuDaSala(sala, sessao);
}

} // namespace marapa::servidor
