#pragma once

#include <QString>
#include <QUrl>

namespace marapa::ranking {

/// A room of the room list as the rankings, profiles and teams list it.
struct SalaListada
{
    int id = 0;
    QString nome;
    int tipo = -1;
};

/// Ranking codes: up to 999 rankings of players, from 1000 up rankings of teams.
namespace Codigo {
constexpr int Geral = 0;
constexpr int Mensal = 999;
constexpr int Diario = 998;
constexpr int Campeoes = 997;
constexpr int Equipes = 1000;
constexpr int EquipesMensal = 1998;
constexpr int EquipesTitulos = 1999;
} // namespace Codigo

inline bool rankingDeEquipes(int codigo)
{
    return codigo >= Codigo::Equipes;
}

/// The request line for the ranking positions de … ate: "R 999 21 31", "eRank 0 1 10".
QString pedidoDeRanking(int codigo, qint64 de, qint64 ate);
/// The window caption of a ranking; `nomeSala` names the room of a room's ranking.
QString tituloDoRanking(int codigo, const QString &nomeSala);
/// The code an "R" or "eR" line answers ("eR 999" belongs to 1999); -1 for other tokens.
int codigoDaLinha(const QString &token, const QString &codigoServidor);

/// "3 pontos", "1 ponto": the number as given, the word in plural above 1.
QString contagem(const QString &numero, const QString &palavra);
/// "2ª posição no ranking, com 150 pontos" (titles for the champions' rankings).
QString linhaDoRanking(const QString &posicao, const QString &pontos, bool titulos);

/// A home page from another player as one web address: http and https stay, anything else
/// gets "https://" in front. Empty when nothing usable is left.
QUrl enderecoDePagina(const QString &texto);
/// An e-mail address as one mailto address; empty when it is not one plain address.
QUrl enderecoDeEmail(const QString &texto);

/// Nicknames and team names never hold character 32: a blank becomes character 160.
QString semEspacos(QString nome);

/// The id at the end of a list entry (name, 50 blanks, id); 0 when there is none.
int idDaEntrada(const QString &entrada);
/// A list entry that carries a hidden id: the name, 50 blanks and the id.
QString entradaComId(const QString &nome, int id);

} // namespace marapa::ranking
