#pragma once

#include "arena.h"
#include "comportamentosala.h"
#include "perguntas.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <optional>
#include <vector>

namespace marapa::servidor {

class Contas;
class Equipes;
class Pontuacao;

/// The stores a quiz room scores in.
struct ServicosQuiz
{
    Pontuacao &pontuacao;
    const Contas &contas;
    const Equipes &equipes;
};

/// How a quiz room plays: seconds per question, points per right answer, and the pause
/// between the end of a question and the next one.
struct RegrasQuiz
{
    int limite = 30;
    int valor = 10;
    int pausaMs = 5000;
};

/// A quiz room: asks its questions one after the other while somebody is in it ("p" to the
/// room, "pA" to whoever enters during a question), ends each with the first right answer
/// ("f id nick :answer", points stored) or on the time limit ("f id *"), waits the pause and
/// asks the next. Everything runs on timers; an empty room asks nothing.
class ComportamentoQuiz : public ComportamentoSala
{
public:
    ComportamentoQuiz(Sala &sala, QList<Pergunta> perguntas, RegrasQuiz regras,
                      ServicosQuiz servicos, std::optional<Arena> arena = std::nullopt);

    Entrada entrada(const Sala &sala, const Sessao &sessao) const override;
    QString dadosMembro(const Sala &sala, const Sessao &sessao) const override;
    void entrou(Sala &sala, Sessao &sessao) override;
    void saiu(Sala &sala, Sessao &sessao) override;
    bool fala(Sala &sala, Sessao &sessao, const QString &texto) override;
    void falou(Sala &sala, Sessao &sessao, const QString &texto) override;

    /// Asks question `numero` (from 1, in file order) at once, replacing a running one.
    /// False when there is no such question.
    bool perguntar(int numero);
    int quantidadePerguntas() const { return static_cast<int>(m_perguntas.size()); }
    const QList<Pergunta> &perguntas() const { return m_perguntas; }
    /// The question running, if any (index into perguntas()).
    std::optional<int> atual() const { return m_atual; }

private:
    void agendar();
    void proxima();
    void esgotou();
    /// The question is over (its end was announced): counts it for the arena and waits the
    /// pause before the next.
    void encerrar();
    void responderConsulta(Sessao &sessao, const QString &apelido);
    /// After a team member's point: the team's standing ("eP") and the scorer's star.
    void anunciarEquipe(const QString &equipe, const Sessao &sessao);
    void fimDaArena(const Arena::Fim &fim);
    /// The letters and the key number that carry the running question.
    QString linhaPergunta(bool atrasada) const;

    Sala &m_sala;
    QList<Pergunta> m_perguntas;
    RegrasQuiz m_regras;
    ServicosQuiz m_servicos;
    std::optional<Arena> m_arena;
    QTimer m_timer;
    QElapsedTimer m_inicio;
    QRandomGenerator m_gerador;
    std::vector<int> m_ordem; ///< shuffled question order; a new shuffle when it runs out
    size_t m_proximaNaOrdem = 0;
    std::optional<int> m_atual;
    std::optional<qint64> m_numeroChave; ///< none: the question goes as plain text ("-")
    QString m_letras;
};

} // namespace marapa::servidor
