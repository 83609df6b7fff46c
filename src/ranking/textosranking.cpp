/*
 * Turns ranking codes into request lines, captions and room ids, and formats the texts shown for
 * profiles and rankings: counts, ranking positions, checked web and mail addresses, nicknames with
 * blanks replaced and list entries carrying a hidden id. Codes follow the bands of Codigo: players
 * below 1000, teams from 1000 to 1999, a board room's month from 2000.
 */
#include "ranking/textosranking.h"

#include "core/protocolo/numeros.h"

#include <QRegularExpression>

namespace marapa::ranking {

QString pedidoDeRanking(int codigo, qint64 de, qint64 ate)
{
    const bool equipes = rankingDeEquipes(codigo);
    const QString prefixo = equipes ? QStringLiteral("eRank") : QStringLiteral("R");
    // Team codes drop the 1000 offset: 1998 asks with eRank and 998, while 999 asks with R and
    // 999.
    return prefixo + protocolo::Str(equipes ? codigo - Codigo::Equipes : codigo) +
           protocolo::Str(de) + protocolo::Str(ate);
}

int salaDoRanking(int codigo)
{
    // Traces: 2012 gives room 12, 1005 gives 5, 12 gives 12, and 0, 997, 998 and 999 give 0.
    if (codigo >= Codigo::MensalTabuleiro)
        return codigo - Codigo::MensalTabuleiro;
    if (rankingDeEquipes(codigo))
        return codigo - Codigo::Equipes;
    return codigo < Codigo::Campeoes ? codigo : 0;
}

QString tituloDoRanking(int codigo, const SalaListada &sala)
{
    switch (codigo) {
    case Codigo::Geral:
        return QStringLiteral("Quiz Ranking Geral");
    case Codigo::Mensal:
        return QStringLiteral("Quiz Ranking Mensal");
    case Codigo::Diario:
        return QStringLiteral("Quiz Ranking Diário");
    case Codigo::Campeoes:
        return QStringLiteral("Ranking dos Campeões");
    case Codigo::EquipesTitulos:
        return QStringLiteral("Quiz Equipe Ranking de Títulos");
    case Codigo::EquipesMensal:
        return QStringLiteral("Quiz Equipe Ranking Geral Mensal");
    case Codigo::Equipes:
        return QStringLiteral("Quiz Equipe Ranking Geral");
    default:
        break;
    }
    if (rankingDeEquipes(codigo))
        return QStringLiteral("Quiz Ranking");
    // A board room's own code ranks its game for all time (the menus' "Ranking Geral").
    if (codigo < Codigo::MensalTabuleiro && salaDeTabuleiro(sala.tipo))
        return sala.nome + QStringLiteral(" Ranking Geral");
    // Every other player code, including those from 2000 up, gets the monthly caption after the
    // room's name.
    return sala.nome + QStringLiteral(" Ranking Mensal");
}

int codigoDaLinha(const QString &token, const QString &codigoServidor)
{
    const auto codigo = static_cast<int>(protocolo::Val(codigoServidor));
    if (token == QLatin1String("R"))
        return codigo;
    // "eR" with 998 gives 1998, undoing the offset pedidoDeRanking removes.
    if (token == QLatin1String("eR"))
        return Codigo::Equipes + codigo;
    return -1;
}

QString contagem(const QString &numero, const QString &palavra)
{
    // The plural s is added only when the value is above 1, so 0 and 1 stay singular.
    return numero + QLatin1Char(' ') + palavra +
           (protocolo::Val(numero) > 1 ? QStringLiteral("s") : QString());
}

QString linhaDoRanking(const QString &posicao, const QString &pontos, bool titulos)
{
    return posicao + QStringLiteral("ª posição no ranking, com ") +
           contagem(pontos, titulos ? QStringLiteral("título") : QStringLiteral("ponto"));
}

QUrl enderecoDePagina(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return {};
    static const QRegularExpression esquema(QStringLiteral("^([a-z][a-z0-9+.\\-]*)://"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = esquema.match(t);
    // Another scheme (a file, a program) is not a home page.
    if (m.hasMatch() && m.captured(1).compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 &&
        m.captured(1).compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return {};
    QUrl endereco(m.hasMatch() ? t : QStringLiteral("https://") + t, QUrl::StrictMode);
    if (!endereco.isValid() || endereco.host().isEmpty())
        return {};
    return endereco;
}

QUrl enderecoDeEmail(const QString &texto)
{
    // The whole trimmed text must be one address: a name, one @, and a domain ending in a dot and
    // two or more letters.
    static const QRegularExpression email(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$"));
    const QString t = texto.trimmed();
    if (!email.match(t).hasMatch())
        return {};
    QUrl endereco;
    endereco.setScheme(QStringLiteral("mailto"));
    endereco.setPath(t);
    return endereco;
}

QString semEspacos(QString nome)
{
    return nome.replace(QLatin1Char(' '), QChar(160));
}

int idDaEntrada(const QString &entrada)
{
    // "Sala", 50 blanks and "12" gives a last ten characters of eight blanks and 12, read as 12;
    // the 50 blanks keep the name out of those ten characters.
    return static_cast<int>(protocolo::Val(entrada.right(10).trimmed()));
}

QString entradaComId(const QString &nome, int id)
{
    return nome + QString(50, QLatin1Char(' ')) + QString::number(id);
}

} // namespace marapa::ranking
