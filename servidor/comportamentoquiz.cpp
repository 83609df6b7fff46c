#include "comportamentoquiz.h"

#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "contas.h"
#include "nomes.h"
#include "pontuacao.h"
#include "registro.h"
#include "sala.h"
#include "sessao.h"

#include <QDate>
#include <algorithm>

namespace marapa::servidor {
namespace {

/// The chat line a client sends to ask for a player's points: character 1, "p", the nickname
/// (empty: the asker's own).
const QString &prefixoConsulta()
{
    static const QString p = QStringLiteral("\x01p");
    return p;
}

} // namespace

ComportamentoQuiz::ComportamentoQuiz(Sala &sala, QList<Pergunta> perguntas, RegrasQuiz regras,
                                     Pontuacao &pontuacao, const Contas &contas)
    : m_sala(sala), m_perguntas(std::move(perguntas)), m_regras(regras), m_pontuacao(pontuacao),
      m_contas(contas), m_gerador(QRandomGenerator::global()->generate())
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this]() {
        if (m_atual)
            esgotou();
        else
            proxima();
    });
}

ComportamentoSala::Entrada ComportamentoQuiz::entrada(const Sala &, const Sessao &) const
{
    return {0, m_regras.limite, m_regras.valor};
}

QString ComportamentoQuiz::dadosMembro(const Sala &sala, const Sessao &sessao) const
{
    return QString::number(m_pontuacao.mensal(sala.id(), sessao.chave(), QDate::currentDate()));
}

void ComportamentoQuiz::entrou(Sala &, Sessao &sessao)
{
    if (m_atual)
        sessao.enviar(linhaPergunta(true));
    else if (!m_timer.isActive())
        agendar();
}

void ComportamentoQuiz::saiu(Sala &sala, Sessao &)
{
    if (!sala.membros().isEmpty())
        return;
    m_timer.stop();
    m_atual.reset();
}

bool ComportamentoQuiz::fala(Sala &, Sessao &sessao, const QString &texto)
{
    if (!texto.startsWith(prefixoConsulta()))
        return true;
    responderConsulta(sessao, texto.mid(prefixoConsulta().size()).trimmed());
    return false;
}

void ComportamentoQuiz::falou(Sala &sala, Sessao &sessao, const QString &texto)
{
    if (!m_atual || !respostaCerta(m_perguntas[*m_atual], texto))
        return;
    m_pontuacao.somar(sala.id(), sessao.chave(), m_regras.valor, QDate::currentDate());
    encerrar(QStringLiteral("f %1 %2 :%3")
                 .arg(sala.id())
                 .arg(sessao.apelido(), m_perguntas[*m_atual].respostas.first()));
}

bool ComportamentoQuiz::perguntar(int numero)
{
    if (numero < 1 || numero > quantidadePerguntas())
        return false;
    m_atual = numero - 1;
    m_numeroChave = cifras::EscolherNumeroChave(m_perguntas[*m_atual].texto, m_gerador);
    if (m_numeroChave) {
        m_letras = cifras::CodificarLetras(m_perguntas[*m_atual].texto,
                                           cifras::ChaveDoNumero(*m_numeroChave))
                       .value_or(QString());
    } else {
        qCWarning(lcServidor) << "room" << m_sala.id() << "question" << numero
                              << "has no exact key; sent as plain text";
        m_letras = m_perguntas[*m_atual].texto;
    }
    m_inicio.start();
    m_timer.start(m_regras.limite * 1000);
    m_sala.difundir(linhaPergunta(false));
    return true;
}

void ComportamentoQuiz::agendar()
{
    m_timer.start(m_regras.pausaMs);
}

void ComportamentoQuiz::proxima()
{
    if (m_sala.membros().isEmpty() || m_perguntas.isEmpty())
        return;
    if (m_proximaNaOrdem >= m_ordem.size()) {
        m_ordem.resize(static_cast<size_t>(m_perguntas.size()));
        for (size_t i = 0; i < m_ordem.size(); ++i)
            m_ordem[i] = static_cast<int>(i);
        std::shuffle(m_ordem.begin(), m_ordem.end(), m_gerador);
        m_proximaNaOrdem = 0;
    }
    perguntar(m_ordem[m_proximaNaOrdem++] + 1);
}

void ComportamentoQuiz::esgotou()
{
    encerrar(QStringLiteral("f %1 *").arg(m_sala.id()));
}

void ComportamentoQuiz::encerrar(const QString &linhaFinal)
{
    m_atual.reset();
    m_timer.stop();
    m_sala.difundir(linhaFinal);
    if (!m_sala.membros().isEmpty())
        agendar();
}

void ComportamentoQuiz::responderConsulta(Sessao &sessao, const QString &apelido)
{
    QString nome = apelido.isEmpty() ? sessao.apelido() : apelido;
    const QString chave = chaveDe(nome);
    if (const auto conta = m_contas.conta(chave))
        nome = conta->apelido;
    const qint64 pontos = m_pontuacao.mensal(m_sala.id(), chave, QDate::currentDate());
    sessao.enviar(QStringLiteral("ms %1 :%2 tem %3 pontos nesta sala.")
                      .arg(m_sala.id())
                      .arg(nome)
                      .arg(pontos));
}

QString ComportamentoQuiz::linhaPergunta(bool atrasada) const
{
    const QString id = QString::number(m_sala.id());
    if (!atrasada) {
        const QString chave =
            m_numeroChave ? cifras::ChaveDoNumero(*m_numeroChave) : QStringLiteral("-");
        return QStringLiteral("p ") + id + QLatin1Char(' ') + chave + QStringLiteral(" :") +
               m_letras;
    }
    const QString numero = m_numeroChave ? QString::number(*m_numeroChave) : QStringLiteral("-");
    return QStringLiteral("pA ") + id + QLatin1Char(' ') +
           QString::number(m_inicio.elapsed() / 1000) + QLatin1Char(' ') + numero +
           QStringLiteral(" :") + m_letras;
}

} // namespace marapa::servidor
