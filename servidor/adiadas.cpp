/*
 * Stores adjourned tables in the accounts' database as one compact JSON text per table number, and
 * rebuilds them at load. paraJson flattens a Mesa into the record that gravar writes, and deJson
 * reads it back and replays each stored step through arbitro::julgar on fresh rules. carregar
 * keeps the records that replay and deletes the rest once its SELECT has been read through. abrir
 * has to succeed first, because the other calls query the adiadas table it creates.
 */
#include "adiadas.h"

#include "arbitro.h"
#include "contas.h"
#include "registro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {
namespace {

// Matches the stored name against the jogo field of chess and of the 8 and 10 draughts boards. An
// unknown name gives null, and deJson then returns a table with no rules.
const VarianteJogo *variante(const QString &jogo)
{
    for (const VarianteJogo *v :
         {&VarianteJogo::xadrez(), &VarianteJogo::damas(8), &VarianteJogo::damas(10)}) {
        if (v->jogo == jogo)
            return v;
    }
    return nullptr;
}

QJsonArray par(const QString &a, const QString &b)
{
    return QJsonArray{a, b};
}

// Each step is written as [origem, destino, peca, restante] and each side's stake as three
// strings. deJson reads the same positions back, so the two orders must stay in step.
QJsonObject paraJson(const Mesa &m)
{
    QJsonArray passos;
    for (const Mesa::Passo &p : m.passos)
        passos.append(QJsonArray{p.origem, p.destino, p.peca, double(p.restante)});
    QJsonArray aposta;
    for (const auto &lado : m.aposta)
        aposta.append(QJsonArray{lado[0], lado[1], lado[2]});
    return {
        {QStringLiteral("sala"), m.sala},
        {QStringLiteral("jogo"), m.variante->jogo},
        {QStringLiteral("chaves"), par(m.chaves[0], m.chaves[1])},
        {QStringLiteral("apelidos"), par(m.apelidos[0], m.apelidos[1])},
        {QStringLiteral("proponente"), m.proponente},
        {QStringLiteral("minutos"), QJsonArray{m.minutos[0], m.minutos[1]}},
        {QStringLiteral("segundos"), QJsonArray{m.segundos[0], m.segundos[1]}},
        {QStringLiteral("limite"), m.limite},
        {QStringLiteral("aposta"), aposta},
        {QStringLiteral("restante"), QJsonArray{double(m.relogio.restante(regras::Lado::Claro)),
                                                double(m.relogio.restante(regras::Lado::Escuro))}},
        {QStringLiteral("passos"), passos},
    };
}

/// The table of a stored record, or one with no rules when the record does not replay.
Mesa deJson(int numero, const QJsonObject &o)
{
    // On an unknown variant the table returns before regras is ever created, which carregar takes
    // as a record that does not replay.
    Mesa m;
    m.numero = numero;
    m.variante = variante(o.value(QStringLiteral("jogo")).toString());
    if (!m.variante)
        return m;
    m.sala = o.value(QStringLiteral("sala")).toInt();
    m.estado = Mesa::Estado::Adiada;
    m.valendo = true;
    m.proponente = o.value(QStringLiteral("proponente")).toString();
    m.limite = o.value(QStringLiteral("limite")).toInt();
    const auto chaves = o.value(QStringLiteral("chaves")).toArray();
    const auto apelidos = o.value(QStringLiteral("apelidos")).toArray();
    const auto minutos = o.value(QStringLiteral("minutos")).toArray();
    const auto segundos = o.value(QStringLiteral("segundos")).toArray();
    const auto aposta = o.value(QStringLiteral("aposta")).toArray();
    const auto restante = o.value(QStringLiteral("restante")).toArray();
    // A missing or short array yields an undefined QJsonValue from at(), so the field becomes an
    // empty string or 0 instead of failing.
    for (int lado = 0; lado < 2; ++lado) {
        m.chaves[lado] = chaves.at(lado).toString();
        m.apelidos[lado] = apelidos.at(lado).toString();
        m.minutos[lado] = minutos.at(lado).toInt();
        m.segundos[lado] = segundos.at(lado).toInt();
        for (int i = 0; i < 3; ++i)
            m.aposta[lado][i] = aposta.at(lado).toArray().at(i).toString();
    }
    // The clock is rebuilt from the base minutes and seconds, then each side's saved remaining
    // time overwrites the fresh value, so play resumes where it stopped.
    m.relogio = regras::RelogioPartida(m.minutos[0], m.minutos[1], m.segundos[0], m.segundos[1]);
    m.relogio.definirRestante(regras::Lado::Claro, qint64(restante.at(0).toDouble()));
    m.relogio.definirRestante(regras::Lado::Escuro, qint64(restante.at(1).toDouble()));
    m.regras = regras::Regras::criar(m.variante->jogo);
    // Replay starts from the initial position; julgar both checks and plays each step, so after
    // the loop regras holds the adjourned position and emCurso any unfinished draughts capture.
    m.regras->posicaoInicial();
    for (const QJsonValue &v : o.value(QStringLiteral("passos")).toArray()) {
        const QJsonArray p = v.toArray();
        const Mesa::Passo passo{p.at(0).toInt(), p.at(1).toInt(), p.at(2).toInt(),
                                qint64(p.at(3).toDouble())};
        // One refused step discards the whole record: the rules are reset so carregar drops and
        // deletes it.
        if (arbitro::julgar(m, passo.origem, passo.destino, passo.peca) ==
            arbitro::Veredito::Invalido) {
            m.regras.reset();
            return m;
        }
        // A step is kept only after the rules accepted it, so passos matches what was played.
        m.passos.append(passo);
    }
    return m;
}

} // namespace

bool Adiadas::abrir(QString *erro)
{
    QSqlQuery q(m_contas.banco());
    // IF NOT EXISTS lets this run on every start; numero is the key, so there is at most one
    // record per table.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS adiadas (numero INTEGER PRIMARY KEY, "
                               "dados TEXT NOT NULL)"))) {
        *erro = q.lastError().text();
        return false;
    }
    return true;
}

void Adiadas::gravar(const Mesa &mesa)
{
    QSqlQuery q(m_contas.banco());
    // INSERT OR REPLACE means saving a table again, after more moves, replaces its previous record
    // instead of adding a second one.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO adiadas (numero, dados) VALUES (?, ?)"));
    q.addBindValue(mesa.numero);
    q.addBindValue(QString::fromUtf8(QJsonDocument(paraJson(mesa)).toJson(QJsonDocument::Compact)));
    executar(q);
}

void Adiadas::apagar(int numero)
{
    QSqlQuery q(m_contas.banco());
    q.prepare(QStringLiteral("DELETE FROM adiadas WHERE numero = ?"));
    q.addBindValue(numero);
    executar(q);
}

std::vector<Mesa> Adiadas::carregar()
{
    std::vector<Mesa> mesas;
    // Bad records are deleted only after the loop, so no DELETE runs while the SELECT is still
    // being stepped.
    QList<int> ruins;
    QSqlQuery q(m_contas.banco());
    q.prepare(QStringLiteral("SELECT numero, dados FROM adiadas ORDER BY numero"));
    // If the SELECT fails, nothing is loaded and nothing is deleted.
    if (!executar(q))
        return mesas;
    while (q.next()) {
        const int numero = q.value(0).toInt();
        // Text that is not a JSON object gives an empty object, whose missing jogo fails the
        // variant lookup.
        Mesa m = deJson(numero, QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object());
        if (m.regras)
            mesas.push_back(std::move(m));
        else
            ruins.append(numero);
    }
    for (int numero : ruins) {
        qCWarning(lcServidor) << "partida adiada da mesa" << numero
                              << "não pode ser refeita; descartada";
        apagar(numero);
    }
    return mesas;
}

} // namespace marapa::servidor
